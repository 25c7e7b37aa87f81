// The About box's picture area, counted in passes of its loop.
#include "panels/about_box_animation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Event {
  int pass;
  int wipeLineY;
  std::optional<AboutPicture> picture;
};

std::vector<Event> RunPasses(int passes) {
  AboutAnimation animation;
  std::vector<Event> events;
  for (int pass = 1; pass <= passes; ++pass) {
    const AboutStep step = AdvanceAboutAnimation(animation);
    if (step.wipeLineY != 0 || step.pictureDrawn) {
      events.push_back({pass, step.wipeLineY, step.pictureDrawn});
    }
  }
  return events;
}

TEST(AboutBoxAnimation, WaitsWipesAndAlternatesThePictures) {
  const auto events = RunPasses(40000);
  ASSERT_FALSE(events.empty());
  // The first wipe: 1200 passes of waiting, then a line every 50 passes.
  EXPECT_EQ(events[0].pass, 1250);
  EXPECT_EQ(events[0].wipeLineY, 222);
  EXPECT_EQ(events[107].pass, 1200 + 5400);
  EXPECT_EQ(events[107].wipeLineY, 329);
  std::vector<std::pair<int, AboutPicture>> pictures;
  for (const Event& e : events) {
    if (e.picture) pictures.emplace_back(e.pass, *e.picture);
  }
  // Later waits are 4000 passes, each wipe 5400.
  const std::vector<std::pair<int, AboutPicture>> expected = {{6600, AboutPicture::Logo},
                                                              {16000, AboutPicture::Author},
                                                              {25400, AboutPicture::Logo},
                                                              {34800, AboutPicture::Author}};
  EXPECT_EQ(pictures, expected);
  // Every wipe covers lines 222 .. 329 once, in order.
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].wipeLineY, 222 + static_cast<int>(i % 108));
  }
}

}  // namespace
