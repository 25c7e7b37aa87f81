/*
 * Draws a raised message strip over the playfield and runs the timed start notice.
 */
#include "gameplay/message_strip.h"

#include "assets/image_store.h"
#include "core/screen_layout.h"
#include "input/timed_wait.h"
#include "platform/graph.h"
#include "widgets/bevel.h"

void DrawMessageStrip(std::string_view text) {
  const ScreenRect& strip = MessageStrip;
  SetWriteMode(CopyPut);
  SetFillStyle(FaceColour);
  Bar(strip.x1, strip.y1, strip.x2, strip.y2);
  DrawBevel(Bevel::Raised, strip.x1, strip.y1, strip.x2, strip.y2);
  // Set after the bevel, which leaves its own drawing colour behind.
  SetColor(DarkEdgeColour);
  OutTextXY(MessageStripTextX, MessageStripTextY, text);
}

void DrawReadyToStart() { DrawMessageStrip("READY TO START !!"); }

void ShowReadyToStart() {
  DrawReadyToStart();
  WaitDiscardingKeys(ReadyToStartMs);
  // Blanks the area instead of restoring it, so anything beneath is lost.
  BlankRectangle(MessageStrip.x1, MessageStrip.y1, MessageStrip.x2, MessageStrip.y2);
}
