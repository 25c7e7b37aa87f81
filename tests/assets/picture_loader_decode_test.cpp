// The ".pic" stream decoder: single bytes and runs, runs cut at the end of
// a plane row, padded and short plane rows, the block reads and the end of
// the stream, and junk.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "assets/picture_encoder.h"
#include "assets/picture_loader.h"

namespace {

constexpr uint8_t Untouched = 0xEE;  // what a plane row holds before decoding

// All 480 x 4 plane rows, as the decoder left them.
struct DecodedPlanes {
  std::vector<std::array<uint8_t, 80>> rows =
      std::vector<std::array<uint8_t, 80>>(PictureRows * PicturePlanes, [] {
        std::array<uint8_t, 80> row;
        row.fill(Untouched);
        return row;
      }());
  int writes = 0;
  const std::array<uint8_t, 80>& At(int row, int plane) const { return rows[row * 4 + plane]; }
};

DecodedPlanes Decode(const std::vector<uint8_t>& stream, int bytesPerPlaneRow) {
  DecodedPlanes out;
  DecodePictureBytes(stream, bytesPerPlaneRow,
                     [&out](int row, int plane, const uint8_t* bytes, int count) {
                       ASSERT_GE(row, 0);
                       ASSERT_LT(row, PictureRows);
                       ASSERT_GE(plane, 0);
                       ASSERT_LT(plane, PicturePlanes);
                       ASSERT_LE(count, 80);
                       std::copy_n(bytes, count, out.rows[row * 4 + plane].begin());
                       ++out.writes;
                     });
  return out;
}

TEST(PictureDecode, ByteOf192IsOnePixelByteAndAboveIsARun) {
  // Three bytes a plane row: C0 alone, then a run of two 07s.
  std::vector<uint8_t> stream;
  for (int i = 0; i < PictureRows * PicturePlanes; ++i) {
    stream.insert(stream.end(), {0xC0, 0xC2, 0x07});
  }
  const DecodedPlanes planes = Decode(stream, 3);
  for (int row : {0, 1, 479}) {
    for (int plane = 0; plane < 4; ++plane) {
      EXPECT_EQ(planes.At(row, plane)[0], 0xC0);
      EXPECT_EQ(planes.At(row, plane)[1], 0x07);
      EXPECT_EQ(planes.At(row, plane)[2], 0x07);
      EXPECT_EQ(planes.At(row, plane)[3], Untouched);
    }
  }
}

TEST(PictureDecode, RunIsCutAtTheEndOfItsPlaneRow) {
  // Four bytes a plane row; a run of 5 after one byte reaches one past the
  // end: the next plane row starts with the next stream byte, not the rest.
  const std::vector<uint8_t> stream = {0x01, 0xC5, 0xAA, 0x02, 0x03, 0x04, 0x05};
  const DecodedPlanes planes = Decode(stream, 4);
  EXPECT_EQ(planes.At(0, 0)[0], 0x01);
  EXPECT_EQ(planes.At(0, 0)[1], 0xAA);
  EXPECT_EQ(planes.At(0, 0)[3], 0xAA);
  EXPECT_EQ(planes.At(0, 0)[4], Untouched);
  EXPECT_EQ(planes.At(0, 1)[0], 0x02);
  EXPECT_EQ(planes.At(0, 1)[3], 0x05);
  // Past the end of the stream every byte is 0.
  EXPECT_EQ(planes.At(0, 2)[0], 0x00);
  EXPECT_EQ(planes.At(479, 3)[3], 0x00);
  EXPECT_EQ(planes.At(479, 3)[4], Untouched);
}

TEST(PictureDecode, PaddedAndShortPlaneRows) {
  struct Case {
    int bytesPerPlaneRow;
    int shown;
  };
  for (const Case c : {Case{82, 80}, Case{80, 80}, Case{78, 78}, Case{1, 1}}) {
    SCOPED_TRACE(c.bytesPerPlaneRow);
    // Plane row r holds bytes (r + i) & 0x7F; padding bytes are 0x55.
    std::vector<uint8_t> stream;
    for (int r = 0; r < PictureRows * PicturePlanes; ++r) {
      for (int i = 0; i < c.bytesPerPlaneRow; ++i) {
        stream.push_back(i < 80 ? static_cast<uint8_t>((r + i) & 0x7F) : 0x55);
      }
    }
    const DecodedPlanes planes = Decode(stream, c.bytesPerPlaneRow);
    EXPECT_EQ(planes.writes, PictureRows * PicturePlanes);
    for (int r : {0, 1, 2, 3, 1000, 1919}) {
      const auto& row = planes.rows[r];
      for (int i = 0; i < 80; ++i) {
        const uint8_t expected = i < c.shown ? static_cast<uint8_t>((r + i) & 0x7F) : Untouched;
        ASSERT_EQ(row[i], expected) << "plane row " << r << " byte " << i;
      }
    }
  }
}

TEST(PictureDecode, NoRowBytesLeaveTheScreenAlone) {
  for (int bytesPerPlaneRow : {0, -1, -32768}) {
    const DecodedPlanes planes = Decode({0xC5, 0x01, 0x02}, bytesPerPlaneRow);
    EXPECT_EQ(planes.writes, 0);
  }
}

TEST(PictureDecode, RunAcrossTheBlockBoundary) {
  // 32767 single bytes, then a run whose value byte opens the second block.
  std::vector<uint8_t> stream(PictureBlockBytes + 2, 0x01);
  stream[PictureBlockBytes - 1] = 0xC3;
  stream[PictureBlockBytes] = 0x5A;
  stream[PictureBlockBytes + 1] = 0x22;
  const DecodedPlanes planes = Decode(stream, 80);
  // Byte 32767 is plane row 409 (row 102, plane 1), position 47.
  const auto& row = planes.At(102, 1);
  EXPECT_EQ(row[46], 0x01);
  EXPECT_EQ(row[47], 0x5A);
  EXPECT_EQ(row[49], 0x5A);
  EXPECT_EQ(row[50], 0x22);
  EXPECT_EQ(row[51], 0x00);
}

TEST(PictureDecode, StreamAsksForEachBlockOnceAtItsStart) {
  std::vector<size_t> asked;
  std::array<uint8_t, PictureBlockBytes> buffer{};
  size_t remaining = 70000;
  PictureStream stream{[&](uint8_t* into, size_t capacity) {
                         asked.push_back(capacity);
                         const size_t n = std::min(capacity, remaining);
                         std::fill_n(into, n, 0x07);
                         remaining -= n;
                         return n;
                       },
                       &buffer};
  for (int i = 0; i < 70000; ++i) ASSERT_EQ(NextStreamByte(stream), 0x07) << i;
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(NextStreamByte(stream), 0x00);
  // 32768 + 32768 + 4464: the short third block ends the file.
  EXPECT_EQ(asked, (std::vector<size_t>{32768, 32768, 32768}));
}

TEST(PictureDecode, JunkNeverLeavesItsBounds) {
  std::mt19937 random(20240531);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<uint8_t> stream(random() % 5000);
    for (auto& b : stream) b = static_cast<uint8_t>(random());
    const int bytesPerPlaneRow = static_cast<int16_t>(random());
    int writes = 0;
    DecodePictureBytes(stream, bytesPerPlaneRow,
                       [&](int row, int plane, const uint8_t*, int count) {
                         ASSERT_TRUE(row >= 0 && row < 480 && plane >= 0 && plane < 4 &&
                                     count >= 1 && count <= 80);
                         ++writes;
                       });
    EXPECT_EQ(writes, bytesPerPlaneRow > 0 ? 1920 : 0);
  }
}

TEST(PictureEncode, RunsAndSingleBytes) {
  struct Case {
    std::vector<uint8_t> row;
    std::vector<uint8_t> encoded;
  };
  const std::vector<Case> cases = {
      {{0x00, 0x41, 0xC0}, {0x00, 0x41, 0xC0}},  // 192 and below stand for themselves
      {{0xC1}, {0xC1, 0xC1}},                    // above 192: always a run
      {{0xFF, 0xFF, 0x10}, {0xC2, 0xFF, 0x10}},  // equal bytes make a run
      {std::vector<uint8_t>(100, 0x33), {0xFF, 0x33, 0xE5, 0x33}},  // at most 63 a run
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    EncodePlaneRow(c.row, out);
    EXPECT_EQ(out, c.encoded);
  }
}

TEST(PictureEncode, HeaderHoldsPaletteAndRowCountWhereTheLoaderReadsThem) {
  PictureColours colours{};
  for (int i = 0; i < 16; ++i)
    colours[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 2), 0xFF};
  const auto header = EncodePictureHeader(colours, 82);
  PictureHeader parsed;
  ASSERT_TRUE(ParsePictureHeader(header, parsed));
  EXPECT_EQ(parsed.colours, colours);
  EXPECT_EQ(parsed.bytesPerPlaneRow, 82);
  EXPECT_FALSE(ParsePictureHeader(std::span(header).first(126), parsed));
}

TEST(PictureEncode, RoundTripOfEveryKindOfRow) {
  // Noise, long flat stretches and every colour, so bytes above 192 and
  // runs of every length turn up.
  std::mt19937 random(7);
  std::vector<uint8_t> pixels(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int band = y / 60;
      pixels[y * 640 + x] = static_cast<uint8_t>(band % 2 ? random() % 16 : (x / (band + 1)) % 16);
    }
  }
  const std::vector<uint8_t> file = EncodePicture(pixels, PictureColours{});
  ASSERT_GT(file.size(), 2u * PictureBlockBytes);
  std::vector<uint8_t> decoded(640 * 480, 0xFF);
  DecodePictureBytes(std::span(file).subspan(PictureHeaderBytes), 80,
                     [&](int row, int plane, const uint8_t* bytes, int count) {
                       for (int i = 0; i < count * 8; ++i) {
                         uint8_t& pixel = decoded[row * 640 + i];
                         if (plane == 0) pixel = 0;
                         if (bytes[i / 8] & (0x80 >> (i % 8)))
                           pixel |= static_cast<uint8_t>(1 << plane);
                       }
                     });
  EXPECT_EQ(decoded, pixels);
}

}  // namespace
