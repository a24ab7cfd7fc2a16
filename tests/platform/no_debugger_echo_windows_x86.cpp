// Linked into the 32-bit Windows test programs only. GoogleTest echoes every failed or skipped
// check to a debugger through OutputDebugStringA, which raises an exception for a debugger to
// catch. Where 32-bit wine runs under qemu-user's i386 emulation (see .ci/windows), wine
// crashes while it unwinds that exception once winpthreads has added its exception handler,
// and every skipped test would end with a crash. No debugger watches a test run, so the echo
// goes nowhere: the import slot that the linker would otherwise fill from kernel32 points at a
// function that does nothing. The checks' text still goes to standard output.
namespace {

void __stdcall IgnoreDebuggerText(const char* /*text*/) {}

}  // namespace

extern "C" {

/// The import slot of OutputDebugStringA, under the name the kernel32 import library gives it.
extern void(__stdcall* const kOutputDebugStringA)(const char*) __asm__(
    "__imp__OutputDebugStringA@4");
void(__stdcall* const kOutputDebugStringA)(const char*) = IgnoreDebuggerText;
}
