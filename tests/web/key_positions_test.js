// The page's table of key positions (web_page.js) against the game's own
// numbering (key_positions.h): every key the game names gives the same
// number on the page. Run by node: key_positions_test.js <source dir>.
'use strict';
const fs = require('fs');
const path = require('path');

const top = process.argv[2];
const header = fs.readFileSync(path.join(top, 'src/platform/keyboard/key_positions.h'), 'utf8');
const page = fs.readFileSync(path.join(top, 'src/platform/web/web_page.js'), 'utf8');

// The game's numbers, by the names key_positions.h gives them.
const game = {};
for (const m of header.matchAll(/(\w+) = (\d+)/g)) game[m[1]] = Number(m[2]);

// The page's table: its lines from the literal to the last loop, run alone.
const from = page.indexOf('var KeyPositions = {');
const to = page.indexOf('\n', page.indexOf("KeyPositions['F' + f]"));
if (from < 0 || to < 0) throw new Error('no key table in web_page.js');
const KeyPositions = new Function(page.slice(from, to) + '\nreturn KeyPositions;')();

// The page's name of each position the game names.
const pageName = {
  Return: 'Enter', Escape: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Space: 'Space',
  Minus: 'Minus', Equals: 'Equal', CapsLock: 'CapsLock', Insert: 'Insert', Home: 'Home',
  PageUp: 'PageUp', Delete: 'Delete', End: 'End', PageDown: 'PageDown', Right: 'ArrowRight',
  Left: 'ArrowLeft', Down: 'ArrowDown', Up: 'ArrowUp', NumLock: 'NumLock',
  KeypadDivide: 'NumpadDivide', KeypadMultiply: 'NumpadMultiply', KeypadMinus: 'NumpadSubtract',
  KeypadPlus: 'NumpadAdd', KeypadEnter: 'NumpadEnter', KeypadPeriod: 'NumpadDecimal',
};
const expected = {};
for (const [name, js] of Object.entries(pageName)) expected[js] = game[name];
for (let i = 0; i < 26; ++i) expected['Key' + String.fromCharCode(65 + i)] = game.A + i;
for (let d = 1; d <= 9; ++d) {
  expected['Digit' + d] = game.Digit1 + d - 1;
  expected['Numpad' + d] = game.Keypad1 + d - 1;
}
expected.Digit0 = game.Digit0;
expected.Numpad0 = game.Keypad0;
for (let f = 1; f <= 10; ++f) expected['F' + f] = game.F1 + f - 1;
// The ends of the game's ranges agree with the ranges themselves.
const ends = [['KeyZ', 'Z'], ['Numpad9', 'Keypad9'], ['F10', 'F10']];

const wrong = [];
for (const [code, position] of Object.entries(expected)) {
  if (position === undefined) wrong.push(code + ': no position in key_positions.h');
  else if (KeyPositions[code] !== position)
    wrong.push(code + ': page ' + KeyPositions[code] + ', game ' + position);
}
for (const [code, name] of ends) {
  if (expected[code] !== game[name]) wrong.push(code + ': the range ends at ' + game[name]);
}
for (const code of Object.keys(KeyPositions)) {
  if (!(code in expected)) wrong.push(code + ': a key the game does not name');
}
if (wrong.length > 0) {
  console.error('The page numbers keys unlike the game:\n  ' + wrong.join('\n  '));
  process.exit(1);
}
console.log(Object.keys(expected).length + ' key positions agree');
