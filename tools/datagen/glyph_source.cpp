// The game's glyphs from the public-domain Taipei bitmap fonts, and the
// outline-font fallback for characters they lack.
#include "datagen/glyph_source.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "datagen/glyph_squeeze.h"
#include "platform/graph.h"

namespace {

// The glyph table's rows hold 157 characters: trail bytes 40h-7Eh, then
// A1h-FEh; the first row has lead byte A4h.
constexpr int TableRowLength = 157;
constexpr int FirstLeadByte = 0xA4;
constexpr int LowTrailCount = 63;

// Glyph numbers run through the table row by row; a row shares one lead byte and skips the gap
// between trail bytes 7Eh and A1h. Number 0 is A440h, 63 is A4A1h and 157 is A540h; the last one,
// 5400, falls in row 34, column 62, and gives C67Eh.
unsigned TableCharCode(int n) {
  const int lead = FirstLeadByte + n / TableRowLength;
  const int t = n % TableRowLength;
  const int trail = t < LowTrailCount ? 0x40 + t : 0xA1 + t - LowTrailCount;
  return static_cast<unsigned>(lead * 256 + trail);
}

// The one copy of the loaded sources, filled by LoadGlyphSources and read by the lookup functions
// below. The vectors are indexed by glyph number. loaded is kept apart from ok so that a failed
// load is remembered and not tried again.
struct GlyphSources {
  bool loaded = false;
  bool ok = false;
  FT_Library library = nullptr;
  std::vector<Bitmap> glyphs24, glyphs15;
  std::vector<std::string> codes;
  std::vector<char32_t> codePoints;
  std::map<char32_t, int> numberOf;
};

GlyphSources& Sources() {
  static GlyphSources sources;
  return sources;
}

FT_Library Library() {
  auto& s = Sources();
  if (!s.library && FT_Init_FreeType(&s.library) != 0) s.library = nullptr;
  return s.library;
}

// Reads every glyph of a bitmap font strike into cells of widthPx x heightPx.
bool ReadBitmapFont(const std::string& fileName, int widthPx, int heightPx,
                    std::vector<Bitmap>& out) {
  const std::string path = FindFontFile(fileName);
  FT_Face face = nullptr;
  if (path.empty() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "glyfall_datagen: font %s not found (package xfonts-intl-chinese)\n",
                 fileName.c_str());
    return false;
  }
  // FreeType selects a Unicode charmap by itself when a face is opened, but the lookups below use
  // the table's two-byte codes, so the font's first charmap is set by hand. The size has to be
  // selected before its metrics are read.
  bool ok = face->num_fixed_sizes > 0 && face->num_charmaps > 0 && FT_Select_Size(face, 0) == 0 &&
            FT_Set_Charmap(face, face->charmaps[0]) == 0;
  const int ascentPx = ok ? static_cast<int>(face->size->metrics.ascender >> 6) : 0;
  out.assign(SourceGlyphCount, Bitmap(widthPx, heightPx));
  for (int n = 0; ok && n < SourceGlyphCount; ++n) {
    const FT_UInt index = FT_Get_Char_Index(face, TableCharCode(n));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
      std::fprintf(stderr, "glyfall_datagen: %s lacks glyph %d\n", fileName.c_str(), n);
      ok = false;
      break;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int left = face->glyph->bitmap_left;
    // bitmap_top counts up from the baseline while cell rows count down from the top: with an
    // ascent of 20 and a bitmap_top of 18, the ink starts in row 2.
    const int top = ascentPx - face->glyph->bitmap_top;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
      const uint8_t* bits = bitmap.buffer + row * bitmap.pitch;
      for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
        if (bits[x >> 3] & (0x80 >> (x & 7))) out[n].Set(left + x, top + row);
      }
    }
  }
  // Failures in the loop break out instead of returning, so that the face is closed here in either
  // case.
  FT_Done_Face(face);
  return ok;
}

bool ReadGlyphTable(const DataGenContext& context, GlyphSources& s) {
  const auto bytes = ReadSourceFile(context, "glyphs.tsv");
  const std::string text(bytes.begin(), bytes.end());
  s.codes.assign(SourceGlyphCount, "");
  s.codePoints.assign(SourceGlyphCount, 0);
  int rows = 0;
  size_t start = text.find('\n');  // past the heading
  while (start != std::string::npos && start + 1 < text.size()) {
    const size_t end = text.find('\n', start + 1);
    const std::string line =
        text.substr(start + 1, end == std::string::npos ? end : end - start - 1);
    start = end;
    if (line.empty()) continue;
    int number = -1;
    unsigned codePoint = 0;
    char code[16] = {};
    // The third column is skipped and not counted, so three conversions mean a complete row.
    // Comparing number with rows rules out gaps, repeats and rows out of order. The limit of 15
    // leaves room for the closing zero in code.
    if (std::sscanf(line.c_str(), "%d\tU+%x\t%*s\t%15s", &number, &codePoint, code) != 3 ||
        number != rows || number >= SourceGlyphCount) {
      std::fprintf(stderr, "glyfall_datagen: glyphs.tsv: bad line %d\n", rows + 2);
      return false;
    }
    s.codes[number] = code;
    s.codePoints[number] = codePoint;
    s.numberOf.emplace(codePoint, number);
    ++rows;
  }
  if (rows != SourceGlyphCount) {
    std::fprintf(stderr, "glyfall_datagen: glyphs.tsv has %d glyphs, not %d\n", rows,
                 SourceGlyphCount);
    return false;
  }
  return true;
}

// --- the outline fallback ---------------------------------------------

struct FallbackFont {
  const char* fileName;
  const char* familySuffix;  // the face of a collection to use
  bool bold;
  bool serif;
};

// Traditional-Chinese faces first, since the game's glyphs are traditional.
constexpr FallbackFont FallbackChain[] = {
    {"NotoSansCJK-Bold.ttc", " TC", true, false},
    {"NotoSansCJK-Regular.ttc", " TC", false, false},
    {"NotoSerifCJK-Bold.ttc", " TC", true, true},
    {"NotoSerifCJK-Regular.ttc", " TC", false, true},
    {"uming.ttc", " TW", false, true},
};

// Faces opened so far, by position in FallbackChain. A null entry records that the font could not
// be used, so it is not searched for again.
std::map<int, FT_Face>& OpenFallbacks() {
  static std::map<int, FT_Face> faces;
  return faces;
}

// Face 0 is opened first only to learn how many faces the collection holds. Then the faces are
// tried in order until a family name ends in the wanted suffix, as "Noto Sans CJK TC" ends in "
// TC"; if none does, face 0 is taken.
FT_Face FallbackFace(int i) {
  auto& faces = OpenFallbacks();
  if (auto found = faces.find(i); found != faces.end()) return found->second;
  FT_Face chosen = nullptr;
  const std::string path = FindFontFile(FallbackChain[i].fileName);
  FT_Face face = nullptr;
  if (!path.empty() && FT_New_Face(Library(), path.c_str(), 0, &face) == 0) {
    const long count = face->num_faces;
    FT_Done_Face(face);
    for (long k = 0; k < count && !chosen; ++k) {
      if (FT_New_Face(Library(), path.c_str(), k, &face) != 0) continue;
      const std::string family = face->family_name ? face->family_name : "";
      const std::string suffix = FallbackChain[i].familySuffix;
      if (family.size() >= suffix.size() &&
          family.compare(family.size() - suffix.size(), suffix.size(), suffix) == 0) {
        chosen = face;
      } else {
        FT_Done_Face(face);
      }
    }
    if (!chosen && FT_New_Face(Library(), path.c_str(), 0, &face) == 0) chosen = face;
    if (chosen && FT_Select_Charmap(chosen, FT_ENCODING_UNICODE) != 0) {
      FT_Done_Face(chosen);
      chosen = nullptr;
    }
  }
  faces[i] = chosen;
  return chosen;
}

// A grey rendering at a large size, for resampling.
struct GreyGlyph {
  int width = 0, height = 0;
  int left = 0, top = 0;  // bitmap_left, bitmap_top
  std::vector<uint8_t> grey;
  int At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? grey[y * width + x] : 0;
  }
};

// The weight asked for first, then the other; with serifFirst the serif
// faces are tried before all the others.
std::optional<GreyGlyph> RenderGrey(char32_t codePoint, int emPx, bool bold, bool serifFirst) {
  // Passes 0 and 1 look at serif faces only, 2 and 3 at the whole chain; even passes take the
  // weight asked for, odd ones the other. Bold without serifFirst starts at pass 2 with the two
  // Noto Bold fonts, then pass 3 tries the two Noto Regular ones and uming.
  for (int pass = serifFirst ? 0 : 2; pass < 4; ++pass) {
    for (int i = 0; i < static_cast<int>(std::size(FallbackChain)); ++i) {
      if (pass < 2 && !FallbackChain[i].serif) continue;
      if (FallbackChain[i].bold != (bold == (pass % 2 == 0))) continue;
      FT_Face face = FallbackFace(i);
      if (!face) continue;
      const FT_UInt index = FT_Get_Char_Index(face, codePoint);
      // A font that lacks the character or fails to render it passes the turn to the next one.
      // FT_LOAD_NO_BITMAP has the outline drawn at the large size and not a small built-in bitmap.
      if (index == 0 || FT_Set_Pixel_Sizes(face, 0, emPx) != 0 ||
          FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
          FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        continue;
      }
      const FT_Bitmap& b = face->glyph->bitmap;
      GreyGlyph g;
      g.width = static_cast<int>(b.width);
      g.height = static_cast<int>(b.rows);
      g.left = face->glyph->bitmap_left;
      g.top = face->glyph->bitmap_top;
      g.grey.resize(static_cast<size_t>(g.width * g.height));
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) g.grey[y * g.width + x] = b.buffer[y * b.pitch + x];
      }
      return g;
    }
  }
  return std::nullopt;
}

// Mean coverage of the source area [x0, x1) x [y0, y1), 0..255.
double AreaCoverage(const GreyGlyph& g, double x0, double y0, double x1, double y1) {
  // Source pixels cut by the area's edge count by the part inside it: from x0 = 2.5 to x1 = 4,
  // pixel 2 weighs 0.5 and pixel 3 weighs 1.
  double sum = 0, area = 0;
  for (int y = static_cast<int>(y0); y < y1; ++y) {
    const double h = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    for (int x = static_cast<int>(x0); x < x1; ++x) {
      const double w = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
      sum += g.At(x, y) * w * h;
      area += w * h;
    }
  }
  return area > 0 ? sum / area : 0;
}

constexpr int Supersample = 8;               // outline rendered at 8x the target size
constexpr double InkThreshold = 0.42 * 255;  // coverage that makes a pixel ink
constexpr double EmAscent = 0.88;            // CJK em box: top of the box above the baseline

// Widens strokes narrower than minStrokePx towards the right and down.
void Thicken(Bitmap& b, int minStrokePx) {
  for (int pass = 1; pass < minStrokePx; ++pass) {
    // The tests read b and the marks go into a copy, so that a pixel added in this pass does not
    // spread further in the same pass.
    Bitmap wider = b;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        if (!b.At(x, y)) continue;
        if (!b.At(x - 1, y) && !b.At(x + 1, y)) wider.Set(x + 1, y);
        if (!b.At(x, y - 1) && !b.At(x, y + 1)) wider.Set(x, y + 1);
      }
    }
    b = wider;
  }
}

}  // namespace

std::string FindFontFile(std::string_view fileName) {
  // The transparent comparison allows lookup by string_view without building a string. Fonts not
  // found are stored too, as "", so the folders are walked once per name.
  static std::map<std::string, std::string, std::less<>> cache;
  if (auto found = cache.find(fileName); found != cache.end()) return found->second;
  std::vector<std::string> matches;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    std::error_code error;
    // A root folder that does not exist sets error, and the loop ends at once without an
    // exception.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->path().filename() == fileName) matches.push_back(it->path().string());
    }
  }
  // Directory order is not fixed, so sorting keeps the choice the same from run to run.
  std::sort(matches.begin(), matches.end());
  const std::string path = matches.empty() ? "" : matches.front();
  cache.emplace(std::string(fileName), path);
  return path;
}

bool LoadGlyphSources(const DataGenContext& context) {
  auto& s = Sources();
  if (s.loaded) return s.ok;
  // Set before the work, so that after a failure later calls return false at once without
  // repeating the messages.
  s.loaded = true;
  s.ok = Library() && ReadGlyphTable(context, s) &&
         ReadBitmapFont("taipei24.pcf.gz", 24, 24, s.glyphs24) &&
         ReadBitmapFont("taipei16.pcf.gz", 16, 15, s.glyphs15);
  if (s.ok) {
    for (Bitmap& glyph : s.glyphs24) glyph = SqueezeTo23(glyph);
  }
  return s.ok;
}

// The reference points into the loaded sources, or to a shared blank for a number out of range.
// The bounds come from the vector itself, so before loading the blank is returned as well.
const Bitmap& SourceGlyph24(int n) {
  static const Bitmap empty(24, 24);
  const auto& s = Sources();
  return n >= 0 && n < static_cast<int>(s.glyphs24.size()) ? s.glyphs24[n] : empty;
}

const Bitmap& SourceGlyph15(int n) {
  static const Bitmap empty(16, 15);
  const auto& s = Sources();
  return n >= 0 && n < static_cast<int>(s.glyphs15.size()) ? s.glyphs15[n] : empty;
}

std::string_view SourceGlyphCode(int n) {
  const auto& s = Sources();
  return n >= 0 && n < static_cast<int>(s.codes.size()) ? std::string_view(s.codes[n]) : "";
}

char32_t SourceGlyphCodePoint(int n) {
  const auto& s = Sources();
  return n >= 0 && n < static_cast<int>(s.codePoints.size()) ? s.codePoints[n] : 0;
}

int GlyphNumberOf(char32_t codePoint) {
  const auto& s = Sources();
  const auto found = s.numberOf.find(codePoint);
  return found == s.numberOf.end() ? -1 : found->second;
}

// Each target pixel is judged by the mean of an 8x8 block in a rendering eight times as large. At
// 15 pixels the large em is 120 and its baseline lies 105.6 below the top. On failure out is left
// as it was.
bool RenderCodePoint(char32_t codePoint, int sizePx, Bitmap& out, bool bold) {
  const int emHi = sizePx * Supersample;
  const auto g = RenderGrey(codePoint, emHi, bold, false);
  if (!g || sizePx <= 0) return false;
  out = Bitmap(sizePx, sizePx);
  // Source pixel (sx, sy) of the glyph lies at (sx + left, sy + baseline - top) in the em box.
  const double baseline = EmAscent * emHi;
  for (int y = 0; y < sizePx; ++y) {
    for (int x = 0; x < sizePx; ++x) {
      const double sx = x * Supersample - g->left;
      const double sy = y * Supersample - (baseline - g->top);
      if (AreaCoverage(*g, sx, sy, sx + Supersample, sy + Supersample) >= InkThreshold) {
        out.Set(x, y);
      }
    }
  }
  return true;
}

// Measures the ink in a large rendering, chooses a scale for each direction, then maps every
// target pixel back to its source area and inks it by coverage.
bool RenderCodePointFitted(char32_t codePoint, int widthPx, int heightPx, const FitOptions& options,
                           Bitmap& out) {
  const int emHi = std::max(widthPx, heightPx) * Supersample;
  const auto g = RenderGrey(codePoint, emHi, options.bold, options.serifFirst);
  if (!g || widthPx <= 0 || heightPx <= 0) return false;
  // The ink's bounding box in the large rendering.
  int x0 = g->width, y0 = g->height, x1 = -1, y1 = -1;
  for (int y = 0; y < g->height; ++y) {
    for (int x = 0; x < g->width; ++x) {
      // Greys under 64 are faint edges; counting them would widen the box and so shrink the
      // visible ink in it.
      if (g->At(x, y) < 64) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return false;
  const double inkW = x1 - x0 + 1, inkH = y1 - y0 + 1;
  double scaleX = widthPx / inkW, scaleY = heightPx / inkH;
  const double stretch = std::max(options.maxStretch, 1.0);
  // Each scale is held to stretch times the other. Ink of 100x40 in a 16x16 box starts with 0.16
  // and 0.4; a maxStretch of 1 brings scaleY down to 0.16, one of 2 to 0.32.
  scaleX = std::min(scaleX, scaleY * stretch);
  scaleY = std::min(scaleY, scaleX * stretch);
  if (options.maxGrowth > 0) {
    // Scales are target pixels per large pixel, so the natural size is 1/8, and a maxGrowth of 1.5
    // allows 0.1875.
    const double limit = options.maxGrowth / Supersample;
    scaleX = std::min(scaleX, limit);
    scaleY = std::min(scaleY, limit);
  }
  const double boxW = inkW * scaleX, boxH = inkH * scaleY;
  const double offX = (widthPx - boxW) / 2, offY = (heightPx - boxH) / 2;
  out = Bitmap(widthPx, heightPx);
  for (int y = 0; y < heightPx; ++y) {
    for (int x = 0; x < widthPx; ++x) {
      const double sx0 = x0 + (x - offX) / scaleX, sx1 = x0 + (x + 1 - offX) / scaleX;
      const double sy0 = y0 + (y - offY) / scaleY, sy1 = y0 + (y + 1 - offY) / scaleY;
      if (AreaCoverage(*g, sx0, sy0, sx1, sy1) >= InkThreshold) out.Set(x, y);
    }
  }
  Thicken(out, options.minStrokePx);
  return true;
}

bool RenderCodePointFitted(char32_t codePoint, int widthPx, int heightPx, bool keepAspect,
                           Bitmap& out, int minStrokePx, bool bold) {
  FitOptions options;
  options.maxStretch = keepAspect ? 1.0 : 1e9;
  options.minStrokePx = minStrokePx;
  options.bold = bold;
  return RenderCodePointFitted(codePoint, widthPx, heightPx, options, out);
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // For a longer sequence the last byte, at i + extra, must still lie in the text; for a single
    // byte the added 1 keeps the test false.
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(U'\uFFFD');  // a stray continuation byte or a cut sequence
      ++i;
      continue;
    }
    // The mask keeps the lead byte's own bits: 1Fh, 0Fh or 07h with 1, 2 or 3 bytes to follow. E6h
    // 97h A5h gives 6, then 197h, then U+65E5.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool good = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      good = good && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(good ? cp : U'\uFFFD');
    // After a broken sequence only the lead byte is passed, so that the bytes behind it are read
    // afresh: E4h 41h 42h gives U+FFFD, A, B.
    i += good ? extra + 1 : 1;
  }
  return out;
}

void DrawBitmap(int x, int y, const Bitmap& bitmap, int colour) {
  for (int row = 0; row < bitmap.height; ++row) {
    for (int col = 0; col < bitmap.width; ++col) {
      if (bitmap.At(col, row)) PutPixel(x + col, y + row, colour);
    }
  }
}

std::vector<uint8_t> PackBitmap(const Bitmap& bitmap) {
  // Rounds up to whole bytes: 24 pixels take 3 bytes, 16 take 2.
  const int rowBytes = (bitmap.width + 7) / 8;
  std::vector<uint8_t> bytes(static_cast<size_t>(rowBytes * bitmap.height), 0);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.At(x, y)) bytes[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return bytes;
}
