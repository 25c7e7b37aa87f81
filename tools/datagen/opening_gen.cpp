// The opening's files: "kvt.pic" and "backgd.pic" (640x480 run-length
// pictures with their palettes), "plane.blk" (the plane, 451x117) and
// "plane2.blk" (the same plane as 90 strips of 6x117, strip k - 1 cut at
// x = 5(k - 1), 474 bytes each back to back). Review PNGs go to the review
// folder when one is named.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "assets/picture_encoder.h"
#include "datagen/datagen.h"
#include "datagen/opening_art.h"
#include "datagen/opening_pictures.h"
#include "platform/graph.h"

namespace {

using namespace opening_art;

constexpr int StripCount = 90;
constexpr int StripStepPx = 5;  // strips are 6 wide and overlap by a pixel
constexpr int StripWidthPx = 6;
constexpr size_t StripBytes = 474;

std::vector<uint8_t> ScreenPixels() {
  const uint8_t* frame = FrameBuffer();
  return {frame, frame + ScreenWidth * ScreenHeight};
}

// The screen rectangle as a review PNG, when a review folder is named.
void WriteReview(const DataGenContext& context, const char* name, int x2, int y2,
                 const PictureColours& colours) {
  const std::string path = ReviewPath(context, name);
  if (!path.empty()) WriteReviewPng(path, 0, 0, x2, y2, colours);
}

bool WritePlaneFiles(const DataGenContext& context) {
  DrawPlane(0, 0);
  const std::vector<uint8_t> plane = CaptureImage(0, 0, PlaneWidthPx - 1, PlaneHeightPx - 1);
  std::vector<uint8_t> strips;
  for (int k = 0; k < StripCount; ++k) {
    const int x = StripStepPx * k;
    const std::vector<uint8_t> strip = CaptureImage(x, 0, x + StripWidthPx - 1, PlaneHeightPx - 1);
    if (strip.size() != StripBytes) {
      std::fprintf(stderr, "glyfall_datagen: plane strip %d is %zu bytes\n", k + 1, strip.size());
      return false;
    }
    strips.insert(strips.end(), strip.begin(), strip.end());
  }
  WriteReview(context, "plane.png", PlaneWidthPx - 1, PlaneHeightPx - 1, TitleColours());
  return WriteOutputFile(context, "plane.blk", plane) &&
         WriteOutputFile(context, "plane2.blk", strips);
}

bool WritePicture(const DataGenContext& context, const char* name, const char* review,
                  const PictureColours& colours) {
  WriteReview(context, review, ScreenWidth - 1, ScreenHeight - 1, colours);
  return WriteOutputFile(context, name, EncodePicture(ScreenPixels(), colours));
}

}  // namespace

bool GenerateOpeningImages(const DataGenContext& context) {
  StartGraphics(context);
  if (!WritePlaneFiles(context)) return false;
  DrawLogoPicture();
  if (!WritePicture(context, "kvt.pic", "kvt.png", LogoColours())) return false;
  PictureColours dark = LogoColours();  // how the logo opens, colour 9 still black
  dark[logo::Glow] = {0, 0, 0};
  WriteReview(context, "kvt_dark.png", ScreenWidth - 1, ScreenHeight - 1, dark);
  DrawTitlePicture(context);
  if (!WritePicture(context, "backgd.pic", "backgd.png", TitleColours())) return false;
  // How the title picture looks with the plane at the end of its glide.
  DrawPlane(181, FlightTopY);
  WriteReview(context, "backgd_with_plane.png", ScreenWidth - 1, ScreenHeight - 1, TitleColours());
  GraphDefaults();
  return true;
}
