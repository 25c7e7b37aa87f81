// The code box: typed letters echoed as key glyphs, Backspace and Esc, and
// Space offering the code to the columns from left to right. Also the hint
// that shows a block's code while the game is paused.
#include "gameplay/code_entry.h"

#include <string_view>

#include "assets/glyph_files.h"
#include "assets/image_store.h"
#include "core/game_state.h"
#include "core/screen_layout.h"
#include "gameplay/playfield.h"
#include "gameplay/score_display.h"
#include "input/mouse_input.h"
#include "input/sound_effects.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "record/practice_record.h"
#include "rules/counter_rules.h"
#include "rules/match_rules.h"

namespace {

constexpr int EchoColour = 1;
constexpr int EchoY = 436;

// Letter i (1..5) of the code box has its top-left here.
constexpr int EchoX(int i) { return 40 + 16 * i; }

void EchoGlyph(int position, int glyph) {
  uint8_t bitmap[Glyph15Bytes] = {};
  ReadGlyph15(bitmap, glyph);
  DrawGlyph15(EchoX(position), EchoY, bitmap, EchoColour);
}

void ClearMatchedBlock(int c) {
  RecordCleared(c);
  Column& column = game.columns[c];
  if (column.waitTicks > 0 && column.blockCount > 1) {
    // The top of the stack: its picture went when it landed, so the one to
    // release is the waiting block's.
    ReleaseImage(c, column.blockCount);
    column.blockCount--;
    HidePointer();
    ExplodeBlock(ColumnX[c], RestingY(column.blockCount));
    ShowPointer();
    if (column.landingY < BottomY) column.landingY += BlockPitchPx;
  } else {
    ReleaseImage(c, column.blockCount);
    HidePointer();
    ExplodeBlock(ColumnX[c], column.blockY);
    ShowPointer();
  }
  column.blockY = WaitingY;
  const GlyphChoice choice = ChooseGlyph();
  SpawnBlock(c, column.blockCount, choice);
  column.waitTicks = game.spawnDelay;
  game.score += MatchPoints;
  game.cleared += 1;
  ShowScore(Redraw::ValuesOnly);
}

}  // namespace

void ClearCodeBox() {
  // The face is filled over whatever was echoed; the bevels around it stay.
  SetFillStyle(FaceColour);
  Bar(CodeBoxFace.x1, CodeBoxFace.y1, CodeBoxFace.x2, CodeBoxFace.y2);
}

bool SubmitCode() {
  HidePointer();
  ClearCodeBox();
  ShowPointer();
  const std::string_view typed(&game.code.letters[1], game.code.length);
  const int hit = ColumnHitBy(game, typed);
  if (hit != 0) {
    ClearMatchedBlock(hit);
  } else {
    RecordWrongCode(typed);
  }
  game.code.length = 0;
  return hit != 0;
}

void HandleKey() {
  const int key = ReadKey();
  RecordKeyTyped(key);
  KeyToPointer(KeySource::GivenKey, key);
  CodeBuffer& code = game.code;
  if (key == BackspaceKey && code.length > 0) {
    HidePointer();
    code.length--;
    ClearCodeBox();
    for (int i = 1; i <= code.length; ++i) EchoGlyph(i, code.echoGlyphs[i]);
    ShowPointer();
  }
  if (key >= 'a' && key <= 'z' && code.length < MaxCodeLength) {
    HidePointer();
    code.length++;
    code.echoGlyphs[code.length] = KeyGlyphs[key - 'a'];
    code.letters[code.length] = static_cast<char>(key);
    EchoGlyph(code.length, code.echoGlyphs[code.length]);
    ShowPointer();
  }
  if (EscPressed && code.length > 0) {
    HidePointer();
    EscPressed = false;
    code.length = 0;
    ClearCodeBox();
    ShowPointer();
  }
  if (key == SpaceKey && code.length > 0) SubmitCode();
}

void ShowHint() {
  const int x = MouseState.x, y = MouseState.y;
  int hitColumn = 0, hitBlock = 0;
  for (int c = 1; c <= ColumnCount; ++c) {
    if (x < ColumnX[c] || x > ColumnX[c] + BlockSizePx - 1) continue;
    hitColumn = c;
    const Column& column = game.columns[c];
    if (y >= column.blockY && y <= column.blockY + BlockSizePx - 1 && column.waitTicks == 0 &&
        !column.unrevealed) {
      hitBlock = column.blockCount;
    }
    // Landed bands overlap their neighbours by three pixels; the higher
    // block wins, and a landed block wins over the falling one.
    const int landed = (BottomY - column.landingY) / BlockPitchPx;
    for (int j = 1; j <= landed && j <= MaxBlocksPerColumn; ++j) {
      const int top = RestingY(j);
      if (y >= top - 2 && y <= top + 28) hitBlock = j;
    }
  }
  if (hitColumn == 0 || hitBlock < 1 || hitBlock > MaxBlocksPerColumn) return;
  HidePointer();
  if (game.soundOn) RisingSweep();
  game.hintShown = true;
  RecordHint(hitColumn, hitBlock);
  SetWriteMode(XorPut);
  ClearCodeBox();
  const std::string_view hint = game.columns[hitColumn].blockCodes[hitBlock].View();
  for (size_t i = 0; i < hint.size(); ++i) {
    const char ch = hint[i];
    if (ch >= 'a' && ch <= 'z') EchoGlyph(static_cast<int>(i) + 1, KeyGlyphs[ch - 'a']);
  }
  ShowPointer();
}
