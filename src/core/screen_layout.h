// Facts of the game screen that several screens share, each stated once: the
// face and edge colours, the background colours, how a framed display is
// redrawn, the code box, the dialog box, the message strip and the
// saved-image slots of group 0 with the owner of each.
#pragma once

#include <cstdint>

// The grey of every face: buttons, panels, block faces and message boxes.
// A glyph in this colour would not show on its block.
constexpr int FaceColour = 7;
// The two edges of a bevel; the dark one is also the colour of labels on a face.
constexpr int DarkEdgeColour = 8;
constexpr int LightEdgeColour = 15;

// [1..10]: the EGA colour codes the background may show, in the order the
// BACKGROUND COLOUR picker's arrows step through them; the settings reader
// accepts no others.
constexpr int BackgroundColourCount = 10;
inline constexpr int16_t BackgroundColours[BackgroundColourCount + 1] = {0,  2,  3,  7,  10, 11,
                                                                         14, 15, 39, 46, 47};

// How a display with a frame (SCORE and CLEAR, the clock) is drawn: once
// with its frame and labels, after that only its values.
enum class Redraw { WithFrame, ValuesOnly };

// A rectangle given by its two corners, both included.
struct ScreenRect {
  int x1, y1, x2, y2;
};

// The code box under the settings panel: its grey face, where the typed
// letters are echoed, inside a sunken and a raised bevel.
constexpr ScreenRect CodeBoxFace{51, 431, 138, 454};
constexpr ScreenRect CodeBoxInnerBevel{50, 430, 139, 455};
constexpr ScreenRect CodeBoxOuterBevel{45, 425, 144, 460};

// The message box over the middle of the playfield: READY, GAME OVER, the
// questions of the title-bar icons and the CHANGE COLOURS menu.
constexpr ScreenRect DialogBox{230, 150, 420, 250};

// The strip in the middle of the playfield where "READY TO START !!" and
// the STOP of a timed run show, with the text's place in it.
constexpr ScreenRect MessageStrip{250, 190, 400, 220};
constexpr int MessageStripTextX = 258, MessageStripTextY = 202;

// Group 0 of the image store holds screen saves (groups 1-7 are the block
// pictures of columns 1-7). Each slot's owner saves into it and releases it.
constexpr int ScreenSaveGroup = 0;
enum ScreenSaveSlot : int {
  // The image store's own scratch: BlankRectangle and RemovePopup use it for
  // a moment; so does the About icon's press for the icon's picture.
  ScratchSlot = 0,
  // What lies under the one open popup: a question of the title-bar icons,
  // the About box, a colour picker, a help page or menu, or the timed run's
  // "READY TO START !!" (RemovePopup puts it back).
  PopupBackgroundSlot = 1,
  // The TEXT COLOUR picker's swatches as drawn with none selected.
  SwatchAreaSlot = 2,
  // The STOP box itself, while the clock takes it away again.
  StopBoxSlot = 4,
  // What lies under the STOP box.
  StopBackgroundSlot = 5,
  // What lies under the READY dialog.
  ReadyBackgroundSlot = 7,
  // What lies under the GAME OVER dialog, or under the CHANGE COLOURS menu
  // (the two are never open at once).
  DialogBackgroundSlot = 8,
};
