// sound-maker: writes the play screen's two sounds into a folder: pon.wav, the hit on a critter,
// and bom.wav, the spray on the background. 16-bit mono PCM at 22050 Hz.
//
// The copies in assets/sounds/ are this tool's output and a test compares them byte for byte, so
// the samples come from integer arithmetic only; floating point appears solely in constant
// expressions, which the compiler evaluates with exactly rounded IEEE operations.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kRate = 22050;
constexpr int kFractionBits = 30;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;  // 1.0 in the fixed point below
constexpr double kPi = 3.14159265358979323846;

// Samples from seconds, rounded to the nearest.
consteval std::int64_t Samples(double seconds) {
  return static_cast<std::int64_t>(seconds * static_cast<double>(kRate) + 0.5);
}

// e^x by halving then the series; std::exp is not usable in a constant expression.
consteval double Exp(double x) {
  if (x > 0.5 || x < -0.5) {
    const double half = Exp(x / 2);
    return half * half;
  }
  double sum = 1;
  double term = 1;
  for (int n = 1; n < 20; ++n) {
    term = term * x / n;
    sum += term;
  }
  return sum;
}

consteval std::int64_t Fixed(double value) {
  return static_cast<std::int64_t>(value * static_cast<double>(kOne) + 0.5);
}

// The factor per sample that shrinks a value by e in the given time.
consteval std::int64_t DecayPerSample(double time_constant_seconds) {
  return Fixed(Exp(-1 / (time_constant_seconds * static_cast<double>(kRate))));
}

// The smoothing factor of a one-pole low-pass filter with this corner frequency.
consteval std::int64_t LowPassFactor(double hertz) {
  return Fixed(1 - Exp(-2 * kPi * hertz / static_cast<double>(kRate)));
}

// Phase steps are fractions of a turn in 32 bits.
consteval std::int64_t PhaseStep(double hertz) {
  return static_cast<std::int64_t>(hertz * 4294967296.0 / static_cast<double>(kRate) + 0.5);
}

constexpr std::int64_t Multiply(std::int64_t a, std::int64_t b) {
  return (a * b) >> kFractionBits;
}

// xorshift32 with a fixed seed: the same noise on every run.
class Noise {
 public:
  // Uniform in [-1, 1).
  std::int64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (static_cast<std::int64_t>(state_) - (std::int64_t{1} << 31)) >> 1;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

class LowPass {
 public:
  explicit LowPass(std::int64_t factor) : factor_(factor) {}
  std::int64_t operator()(std::int64_t x) {
    y_ += Multiply(x - y_, factor_);
    return y_;
  }

 private:
  std::int64_t factor_;
  std::int64_t y_ = 0;
};

// A sine from a turn in 32 bits: a parabola per half turn, then the usual correction that brings
// the error to about 0.1 %, near enough for a thump.
std::int64_t Sine(std::uint32_t phase) {
  const std::int64_t u = static_cast<std::int32_t>(phase);  // [-2^31, 2^31) for [-pi, pi)
  const std::int64_t rough = u * ((std::int64_t{1} << 31) - std::abs(u)) >> 30;
  return rough + (Multiply(rough, std::abs(rough)) - rough) * 225 / 1000;
}

// A cubic rise from zero over `length` samples: the onset is fast yet starts without a click.
std::int64_t Rise(std::int64_t n, std::int64_t length) {
  if (n >= length) return kOne;
  return kOne * n / length * n / length * n / length;
}

// A quadratic fall to zero over the last `length` samples of `total`.
std::int64_t Fall(std::int64_t n, std::int64_t total, std::int64_t length) {
  const std::int64_t left = total - 1 - n;
  if (left >= length) return kOne;
  return kOne * left / length * left / length;
}

// The hit: a sine whose pitch drops from 750 Hz to 130 Hz within a few tens of milliseconds,
// topped by a burst of high noise for the click, both dying away fast.
std::vector<std::int64_t> Pon() {
  const std::int64_t total = Samples(0.22);
  const std::int64_t pitch_decay = DecayPerSample(0.018);
  const std::int64_t body_decay = DecayPerSample(0.035);
  const std::int64_t click_decay = DecayPerSample(0.004);
  Noise noise;
  LowPass rumble(LowPassFactor(3000));
  std::int64_t extra_step = PhaseStep(750) - PhaseStep(130);
  std::int64_t body = kOne;
  std::int64_t click = kOne / 2;
  std::uint32_t phase = 0;
  std::vector<std::int64_t> samples;
  for (std::int64_t n = 0; n < total; ++n) {
    const std::int64_t white = noise.Next();
    const std::int64_t high = white - rumble(white);
    const std::int64_t value = Multiply(Sine(phase), body) + Multiply(high, click);
    samples.push_back(
        Multiply(Multiply(value, Rise(n, Samples(0.004))), Fall(n, total, Samples(0.03))));
    phase += static_cast<std::uint32_t>(PhaseStep(130) + extra_step);
    extra_step = Multiply(extra_step, pitch_decay);
    body = Multiply(body, body_decay);
    click = Multiply(click, click_decay);
  }
  return samples;
}

// The spray: white noise band-passed to a hiss of about 1.5 kHz to 7 kHz, rising quickly,
// held, then fading out.
std::vector<std::int64_t> Bom() {
  const std::int64_t total = Samples(0.55);
  Noise noise;
  std::int64_t previous = 0;
  LowPass low1(LowPassFactor(1500));
  LowPass low2(LowPassFactor(1500));
  std::vector<std::int64_t> samples;
  for (std::int64_t n = 0; n < total; ++n) {
    // The mean of two neighbours cancels the top of the band, which would sound harsh.
    const std::int64_t white = noise.Next();
    const std::int64_t band = (white + previous) / 2;
    previous = white;
    const std::int64_t once = band - low1(band);
    const std::int64_t twice = once - low2(once);
    const std::int64_t envelope = Multiply(Rise(n, Samples(0.02)), Fall(n, total, Samples(0.25)));
    samples.push_back(Multiply(twice, envelope));
  }
  return samples;
}

// Scales so the loudest sample is exactly `peak`, well inside 16 bits.
std::vector<std::int16_t> ToPcm(const std::vector<std::int64_t>& samples, std::int64_t peak) {
  std::int64_t loudest = 1;
  for (const auto sample : samples) loudest = std::max(loudest, std::abs(sample));
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (const auto sample : samples)
    pcm.push_back(static_cast<std::int16_t>(sample * peak / loudest));
  return pcm;
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string WaveFile(const std::vector<std::int16_t>& pcm) {
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto data_size = static_cast<std::uint32_t>(pcm.size() * kBytesPerSample);
  const auto rate = static_cast<std::uint32_t>(kRate);
  std::string bytes;
  bytes += "RIFF";
  PutLittleEndian(bytes, 36 + data_size, 4);
  bytes += "WAVEfmt ";
  PutLittleEndian(bytes, 16, 4);                      // format chunk size
  PutLittleEndian(bytes, 1, 2);                       // PCM
  PutLittleEndian(bytes, 1, 2);                       // mono
  PutLittleEndian(bytes, rate, 4);                    // samples per second
  PutLittleEndian(bytes, rate * kBytesPerSample, 4);  // bytes per second
  PutLittleEndian(bytes, kBytesPerSample, 2);         // block align
  PutLittleEndian(bytes, 16, 2);                      // bits per sample
  bytes += "data";
  PutLittleEndian(bytes, data_size, 4);
  for (const auto sample : pcm) PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (file) return true;
  std::cerr << "sound-maker: cannot write " << path.string() << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound-maker OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const bool written = Write(folder / "pon.wav", WaveFile(ToPcm(Pon(), 26000))) &&
                       Write(folder / "bom.wav", WaveFile(ToPcm(Bom(), 16000)));
  return written ? 0 : 1;
}
