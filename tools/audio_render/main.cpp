// audio_render: renders every sound recipe and reports its length, peak and loudness, so recipes can
// be checked without the game. With --wav DIR each clip is also written as DIR/NAME.wav.
//   audio_render [--content DIR] [--wav DIR] [NAME...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string content = SV_DEFAULT_CONTENT_DIR;
  std::string wavDir;
  std::vector<std::string> only;
  // A value option needs an argument after it: a trailing "--wav" fails the bounds test, falls
  // through to the '-' branch and ends the run with the usage text.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--content") && i + 1 < argc) {
      content = argv[++i];
    } else if (!std::strcmp(argv[i], "--wav") && i + 1 < argc) {
      wavDir = argv[++i];
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: audio_render [--content DIR] [--wav DIR] [NAME...]\n");
      return 2;
    } else {
      only.push_back(argv[i]);
    }
  }
  const fs::path dir = fs::path(content) / "audio";
  std::error_code ec;
  std::vector<fs::path> files;
  // With an error_code the iterator equals the end when the directory cannot be opened, so the
  // loop is skipped and the check below reports the reason.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  if (ec) {
    std::fprintf(stderr, "audio_render: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  // Directory order is unspecified; sorting keeps reports comparable between runs.
  std::sort(files.begin(), files.end());
  if (!wavDir.empty()) fs::create_directories(wavDir, ec);

  int failed = 0, rendered = 0;
  double renderSeconds = 0;
  for (const fs::path& p : files) {
    const std::string name = p.stem().string();
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sv::AudioClip clip;
    std::string error;
    // The clock starts after the file is read, so the total leaves out disk time, but it includes
    // renders that fail.
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = sv::Synth::Render(text.str(), &clip, &error);
    renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) {
      std::printf("%-8s FAILED: %s\n", name.c_str(), error.c_str());
      ++failed;
      continue;
    }
    ++rendered;
    clip.name = name;
    // Dividing the peak by 32768 puts a 16-bit sample on a 0 to 1 scale: 16384 prints as 0.500.
    std::printf("%-8s %6.3f s  peak %5.3f  rms %5.3f%s\n", name.c_str(), clip.DurationSeconds(),
                clip.Peak() / 32768.0, clip.Rms(), clip.loopable ? "  loop" : "");
    if (!wavDir.empty()) {
      std::ofstream out(fs::path(wavDir) / (name + ".wav"), std::ios::binary);
      const std::string bytes = clip.EncodeWav();
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // A failed open also leaves the stream in a failed state, so this one test covers opening
      // and writing. Such a clip counts as both rendered and failed.
      if (!out) {
        std::fprintf(stderr, "audio_render: cannot write %s.wav\n", name.c_str());
        ++failed;
      }
    }
  }
  std::printf("rendered %d recipes in %.3f s\n", rendered, renderSeconds);
  return failed ? 1 : 0;
}
