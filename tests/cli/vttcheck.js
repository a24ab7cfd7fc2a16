const { WebVTTParser } = require('webvtt-parser');
const tree = new WebVTTParser().parse(require('fs').readFileSync(process.argv[2], 'utf8'), 'chapters');
for (const c of tree.cues) console.log(`cue id=${JSON.stringify(c.id)} start=${c.startTime} end=${c.endTime} text=${JSON.stringify(c.text)}`);
for (const e of tree.errors) console.log(`error line=${e.line} col=${e.col} ${e.message}`);
console.log(`cues=${tree.cues.length} errors=${tree.errors.length}`);
