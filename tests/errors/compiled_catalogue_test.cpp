/*
 * Looks up translations in the English catalogue that the build made, then in damaged copies of
 * it. A miss and a catalogue that cannot be used both give nothing instead of raising.
 */
#include "errors/compiled_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace chapmark::language {
namespace {

// The English catalogue as the build compiled it from po/en.po.
std::string EnglishCatalogue() {
  std::ifstream file(CHAPMARK_ENGLISH_CATALOGUE, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(CompiledTranslationTest, FindsEachTranslationByItsOriginal) {
  const std::string catalogue = EnglishCatalogue();
  // A file that cannot be opened reads as an empty string, so this catches a wrong path before the
  // lookups fail one by one.
  ASSERT_FALSE(catalogue.empty());
  EXPECT_EQ("File not found", CompiledTranslation(catalogue, "Datei nicht gefunden"));
  // The literal is split because a hexadecimal escape runs on over all hex digits after it, and
  // the "f" that follows would be taken into it.
  EXPECT_EQ("Too many open files", CompiledTranslation(catalogue,
                                                       "Zu viele ge\xC3\xB6"
                                                       "ffnete Dateien"));
  EXPECT_EQ("Exception %s in module %s at %s.",
            CompiledTranslation(catalogue, "Exception %s in Modul %s bei %s."));
  EXPECT_EQ("Unknown option!", CompiledTranslation(catalogue, "Unknown option!"));
}

TEST(CompiledTranslationTest, GivesNothingForAnUnknownOriginalOrABrokenCatalogue) {
  const std::string catalogue = EnglishCatalogue();
  // The match is exact: one added full stop is a miss, and so is the word with its umlaut as the
  // single byte F6 instead of the UTF-8 pair C3 B6.
  EXPECT_EQ(std::nullopt, CompiledTranslation(catalogue, "Datei nicht gefunden."));
  EXPECT_EQ(std::nullopt, CompiledTranslation(catalogue,
                                              "Zu viele ge\xF6"
                                              "ffnete Dateien"));
  // Cut at nothing, within the first bytes and in the middle, the catalogue must give no
  // translation. The failing length is printed with the failure.
  for (const std::size_t length :
       {std::size_t{0}, std::size_t{3}, std::size_t{19}, catalogue.size() / 2}) {
    EXPECT_EQ(std::nullopt,
              CompiledTranslation(catalogue.substr(0, length), "Datei nicht gefunden"))
        << length;
  }
  std::string swapped = catalogue;
  // One changed byte at the very start is enough to have the whole catalogue refused.
  swapped[0] = '\0';
  EXPECT_EQ(std::nullopt, CompiledTranslation(swapped, "Datei nicht gefunden"));
}

}  // namespace
}  // namespace chapmark::language
