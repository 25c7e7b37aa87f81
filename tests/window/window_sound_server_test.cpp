// The real game playing through a PulseAudio server of the test's own (a
// null sink, its monitor recorded): the game's own stream, at the server's
// rate, only while something sounds; every tick's tone as long as every
// other, as the speaker's changes are stamped; closed in a silence (the
// pause, with MUSIC off) and opened again for the next sound, which is
// heard whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "window/x_session.h"

namespace {
constexpr const char* Title = "Glyfall";
constexpr int WindowAppearsMs = 20000;  // generous: the suite runs many at once
constexpr int StateMs = 30000;
constexpr int GoX = 325, GoY = 227, PauseX = 513, PauseY = 410;
constexpr int RecordRateHz = 44100;  // the null sink's own rate: nothing resampled
// A tone: a sample this loud after this much silence starts one, this much
// silence ends it.
constexpr float Loud = 0.02f;
constexpr int QuietSamples = RecordRateHz / 100;

struct Tone {
  int64_t start = 0, end = 0;  // samples of the recording
};

std::vector<Tone> Tones(const std::vector<float>& audio) {
  std::vector<Tone> tones;
  int quiet = QuietSamples;
  for (size_t i = 0; i < audio.size(); ++i) {
    if (std::fabs(audio[i]) < Loud) {
      if (++quiet == QuietSamples && !tones.empty()) tones.back().end = i - QuietSamples + 1;
      continue;
    }
    if (quiet >= QuietSamples) tones.push_back({static_cast<int64_t>(i), -1});
    quiet = 0;
  }
  if (!tones.empty() && tones.back().end < 0) tones.pop_back();  // still sounding
  return tones;
}

bool WaitUntil(int timeoutMs, const std::function<bool()>& done) {
  const int64_t until = NowMs() + timeoutMs;
  while (NowMs() < until) {
    if (done()) return true;
    SleepMs(50);
  }
  return done();
}

class SoundServerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeGameFolder("sound-server", GLYFALL_DATA_DIR, {});
    runtime_ = folder_ + "/runtime";
    std::filesystem::create_directories(runtime_ + "/pulse");
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
    serverEnv_ = {"XDG_RUNTIME_DIR=" + runtime_, "PULSE_RUNTIME_PATH=" + runtime_ + "/pulse",
                  "HOME=" + runtime_, "PULSE_SERVER=unix:" + runtime_ + "/pulse/native"};
    // The sound server and its tools start under the session like the game
    // (tools/install-packages.sh installs them).
    session_ = std::make_unique<XSession>(1600, 1200, false);
    server_ = Start("pulseaudio", "pulseaudio.txt",
                    {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                     "--load=module-native-protocol-unix auth-anonymous=1",
                     "--load=module-null-sink sink_name=test"});
    ASSERT_TRUE(WaitUntil(StateMs, [this] { return Pactl({"info"}).find("Server") == 0; }))
        << "the sound server did not start: " << ReadFile(folder_ + "/pulseaudio.txt.err");
  }

  void TearDown() override {
    Kill(game_);
    Kill(recorder_);
    Kill(server_);
    session_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  Program Start(const std::string& binary, const std::string& output,
                const std::vector<std::string>& arguments) {
    return StartProgram(*session_, binary, folder_, folder_ + "/" + output, false, serverEnv_,
                        arguments);
  }

  std::string Pactl(const std::vector<std::string>& arguments) {
    Program pactl = Start("pactl", "pactl.txt", arguments);
    int exitCode = 0;
    if (!WaitForExit(pactl, StateMs, exitCode)) Kill(pactl);
    return ReadFile(folder_ + "/pactl.txt");
  }

  // The game's stream at the server, "" when it has none.
  std::string GameStream() {
    const std::string inputs = Pactl({"list", "sink-inputs"});
    return inputs.find("application.name = \"Glyfall\"") != std::string::npos ? inputs : "";
  }

  std::vector<float> Recording() {
    std::ifstream in(folder_ + "/monitor.raw", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> audio(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), audio.size() * sizeof(float), reinterpret_cast<char*>(audio.data()));
    return audio;
  }

  void Click(int x, int y) {
    const Geometry g = session_->WindowGeometry(window_);
    const int scale = std::max(1, g.width / 640);
    session_->Xdotool({"mousemove", std::to_string(g.x + x * scale + 1),
                       std::to_string(g.y + y * scale + 1), "click", "1"});
  }

  std::string folder_, runtime_;
  std::vector<std::string> serverEnv_;
  Program server_, recorder_;
  std::unique_ptr<XSession> session_;
  Program game_;
  unsigned long window_ = 0;
};

TEST_F(SoundServerWindow, OwnStreamOnlyWhileSoundingTonesKeepTheirLengthsAndSilenceClosesIt) {
  std::ofstream(folder_ + "/glyfall2.cfg") << "openingonoff=off;\r\n";
  std::ofstream(folder_ + "/glyfall.cfg") << "music=off;\r\n";
  recorder_ = Start("parec", "monitor.raw",
                    {"--device=test.monitor", "--format=float32le", "--channels=1",
                     "--rate=" + std::to_string(RecordRateHz), "--raw", "--latency-msec=20"});
  game_ = Start(GLYFALL_BINARY, "game.txt", {});
  ASSERT_TRUE(session_->WaitForWindow(Title, WindowAppearsMs, window_))
      << "no window; it wrote: " << ReadFile(folder_ + "/game.txt.err");

  // READY is silent: no stream at the server.
  SleepMs(1000);
  EXPECT_EQ(GameStream(), "");

  // Play: the tick's tone each tick, through a stream of the game's own at
  // the server's rate, mono float.
  ASSERT_TRUE(WaitUntil(StateMs, [this] {
    if (!GameStream().empty()) return true;
    Click(GoX, GoY);
    SleepMs(1000);
    return !GameStream().empty();
  })) << "no stream while playing";
  const std::string stream = GameStream();
  EXPECT_NE(stream.find("float32le 1ch 44100Hz"), std::string::npos) << stream;
  // Eight ticks' tones heard.
  ASSERT_TRUE(WaitUntil(StateMs, [this] { return Tones(Recording()).size() >= 9; }))
      << Tones(Recording()).size() << " tones heard";
  std::vector<Tone> tones = Tones(Recording());
  tones.erase(tones.begin());  // the press sound of GO, or a tick's heard in part
  std::vector<double> lengthsMs;
  for (const Tone& t : tones) lengthsMs.push_back((t.end - t.start) * 1000.0 / RecordRateHz);
  // 20 ms of tone and the filters' decay, the same to the sample for each
  // tick. A step of the main flow that runs more than 5 ms late stamps its
  // change with the time it ran, so on a busy machine a tone may be off by
  // that; most are exact.
  std::vector<double> sorted = lengthsMs;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const auto exact = std::count_if(lengthsMs.begin(), lengthsMs.end(),
                                   [median](double ms) { return std::abs(ms - median) < 0.1; });
  std::ostringstream heard;
  for (double ms : lengthsMs) heard << ' ' << ms;
  EXPECT_NEAR(median, 20.1, 0.5) << "tones of" << heard.str() << " ms";
  EXPECT_GE(exact * 2, static_cast<long>(lengthsMs.size())) << "tones of" << heard.str() << " ms";

  // The pause: silence, and the stream goes.
  Click(PauseX, PauseY);
  EXPECT_TRUE(WaitUntil(StateMs, [this] { return GameStream().empty(); }))
      << "the stream stayed open in the silence";
  // CONTINUE: its press sound opens a stream again, and is heard.
  const size_t heardBefore = Tones(Recording()).size();
  Click(PauseX, PauseY);
  EXPECT_TRUE(WaitUntil(StateMs, [&] { return Tones(Recording()).size() > heardBefore; }))
      << "no sound after the silence";
}
}  // namespace
