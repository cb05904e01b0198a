#include "tools/musicgen/LoopRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace musicgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kRate;
constexpr double kTopPartial = 16000.0; // partials above this are left out (no aliasing)

// A sine of a phase in cycles, from a table: the renderer makes tens of millions of them.
class SineTable {
public:
  SineTable() {
    for (int i = 0; i <= kSize; ++i)
      mTable[size_t(i)] = float(std::sin(2.0 * kPi * i / kSize));
  }
  double operator()(double cycles) const {
    double x = (cycles - std::floor(cycles)) * kSize;
    int i = int(x);
    double f = x - i;
    return mTable[size_t(i)] + (mTable[size_t(i) + 1] - mTable[size_t(i)]) * f;
  }

private:
  static constexpr int kSize = 4096;
  std::array<float, kSize + 1> mTable{};
};

const SineTable& Sin() {
  static const SineTable table;
  return table;
}

// e^-x for x >= 0, from a table: every envelope asks for several of these a sample.
class DecayTable {
public:
  DecayTable() {
    for (int i = 0; i <= kSize; ++i)
      mTable[size_t(i)] = float(std::exp(-kRange * i / kSize));
  }
  double operator()(double x) const {
    if (x <= 0.0)
      return std::exp(-x);
    if (x >= kRange)
      return 0.0;
    double at = x * (kSize / kRange);
    int i = int(at);
    return mTable[size_t(i)] + (mTable[size_t(i) + 1] - mTable[size_t(i)]) * (at - i);
  }

private:
  static constexpr int kSize = 8192;
  static constexpr double kRange = 20.0;
  std::array<float, kSize + 1> mTable{};
};

double Fall(double x) {
  static const DecayTable table;
  return table(x);
}

// Deterministic white noise in -1..1, one stream per note.
class Noise {
public:
  explicit Noise(uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Next() {
    mState ^= mState << 13;
    mState ^= mState >> 7;
    mState ^= mState << 17;
    return double(mState >> 11) / double(1ull << 52) - 1.0;
  }

private:
  uint64_t mState;
};

double Frequency(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

// Gain after the note is let go: 1 while held, then an exponential fall.
double Release(double t, double held, double tau) {
  return t < held ? 1.0 : Fall((t - held) / tau);
}

// A quick rise that keeps note starts from clicking.
double Attack(double t, double tau) { return 1.0 - Fall(t / tau); }

struct Voice {
  double seconds; // how long the sound lasts past its start, release included
  std::function<double(double t, Noise& noise)> sample;
};

using Maker = Voice (*)(double f, double held);

Voice EPiano(double f, double held) {
  return {std::min(held + 0.7, 4.0), [f, held](double t, Noise&) {
            const SineTable& s = Sin();
            double index = 1.1 * Fall(t / 0.25) + 0.25;
            double tone = 0.8 * s(f * t + index * s(f * t) / (2 * kPi)) +
                          0.2 * s(2 * f * t) * Fall(t / 0.4) + 0.12 * s(f * 1.003 * t + 0.3);
            // The tine's bright ping at the start of the note.
            if (7.0 * f < kTopPartial)
              tone += 0.12 * s(7.0 * f * t) * Fall(t / 0.06);
            return tone * Attack(t, 0.003) * Fall(t / 1.6) * Release(t, held, 0.12);
          }};
}

Voice Bell(double f, double held) {
  return {std::min(held + 1.5, 3.5), [f, held](double t, Noise&) {
            const SineTable& s = Sin();
            double index = 1.4 * Fall(t / 0.15) + 0.15;
            double tone =
                s(f * t + index * s(3.5 * f * t) / (2 * kPi)) + 0.25 * s(2 * f * t) * Fall(t / 0.3);
            return tone * Attack(t, 0.002) * Fall(t / 0.8) * Release(t, held, 0.5);
          }};
}

// Harmonic k of a plucked string dies away faster the higher it is (k^1.3).
const std::array<double, 11> kPluckDamping = {0.0,     1.0,     2.4623,  4.1712,  6.0629, 8.1033,
                                              10.2706, 12.5495, 14.9285, 17.3986, 19.9526};
// Pad partials fall as k^-1.5.
const std::array<double, 9> kPadLevels = {0.0,    1.0,    0.3536, 0.1925, 0.125,
                                          0.0894, 0.0680, 0.0540, 0.0442};

Voice Pluck(double f, double held) {
  return {std::min(held + 0.4, 3.0), [f, held](double t, Noise&) {
            const SineTable& s = Sin();
            double sum = 0.0;
            for (int k = 1; k <= 10 && k * f < kTopPartial; ++k)
              sum += (k == 1 ? 1.0 : 0.8 / k) * s(k * f * t + 0.13 * k) *
                     Fall(t * (1.5 + 0.9 * kPluckDamping[size_t(k)]));
            return sum * Attack(t, 0.002) * Release(t, held, 0.08);
          }};
}

Voice Marimba(double f, double held) {
  return {std::min(held + 0.8, 1.6), [f, held](double t, Noise&) {
            const SineTable& s = Sin();
            double tone = s(f * t) * Fall(t / 0.4) +
                          (3.93 * f < kTopPartial ? 0.3 * s(3.93 * f * t) * Fall(t / 0.06) : 0.0);
            return tone * Attack(t, 0.001) * Release(t, held + 0.3, 0.1);
          }};
}

Voice Bass(double f, double held) {
  return {held + 0.4, [f, held](double t, Noise&) {
            const SineTable& s = Sin();
            double tone = s(f * t) + 0.35 * s(2 * f * t) + 0.12 * s(3 * f * t);
            double env = 0.55 + 0.45 * Fall(t / 0.25);
            return tone * env * Attack(t, 0.006) * Release(t, held, 0.07);
          }};
}

Voice Flute(double f, double held) {
  // The phase is integrated so the vibrato bends the pitch without jumps.
  auto phase = std::make_shared<double>(0.0);
  auto low = std::make_shared<double>(0.0);
  return {held + 0.6, [f, held, phase, low](double t, Noise& noise) {
            const SineTable& s = Sin();
            double depth = std::clamp((t - 0.15) / 0.3, 0.0, 1.0) * 0.004;
            *phase += f * (1.0 + depth * s(5.2 * t)) * kDt;
            *low += (noise.Next() - *low) * 0.05;
            double p = *phase;
            double tone = s(p) + 0.22 * s(2 * p) + 0.07 * s(3 * p) + 0.5 * *low;
            return tone * Attack(t, 0.03) * (0.85 + 0.15 * Fall(t / 0.2)) * Release(t, held, 0.12);
          }};
}

Voice Pad(double f, double held) {
  return {held + 2.0, [f, held](double t, Noise&) {
            const SineTable& s = Sin();
            double sum = 0.0;
            for (int k = 1; k <= 8 && k * f < kTopPartial; ++k)
              sum += kPadLevels[size_t(k)] *
                     (s(k * f * 1.0025 * t) + s(k * f * 0.9975 * t + 0.37 * k));
            return 0.5 * sum * Attack(t, 0.35) * Release(t, held, 0.6);
          }};
}

Voice Kick(double, double) {
  auto phase = std::make_shared<double>(0.0);
  return {0.5, [phase](double t, Noise& noise) {
            *phase += (45.0 + 85.0 * Fall(t / 0.035)) * kDt;
            return Sin()(*phase) * Fall(t / 0.16) + 0.2 * noise.Next() * Fall(t / 0.003);
          }};
}

Voice Snare(double, double) {
  auto last = std::make_shared<double>(0.0);
  return {0.4, [last](double t, Noise& noise) {
            double n = noise.Next();
            double high = n - *last;
            *last = n;
            return 0.6 * high * Fall(t / 0.09) * Attack(t, 0.002) +
                   0.5 * Sin()(185.0 * t) * Fall(t / 0.05);
          }};
}

// Noise through a first difference: the sizzle of hats and shakers.
Voice HighNoise(double decay, double attack, double length) {
  auto last = std::make_shared<double>(0.0);
  return {length, [last, decay, attack](double t, Noise& noise) {
            double n = noise.Next();
            double high = n - *last;
            *last = n;
            return 0.5 * high * Attack(t, attack) * Fall(t / decay);
          }};
}

Voice Hat(double, double) { return HighNoise(0.025, 0.0005, 0.2); }
Voice OpenHat(double, double) { return HighNoise(0.12, 0.0005, 0.6); }
Voice Shaker(double, double) { return HighNoise(0.045, 0.012, 0.3); }

Voice Wood(double f, double) {
  return {0.25, [f](double t, Noise&) {
            return (Sin()(f * t) + 0.3 * Sin()(2.7 * f * t)) * Fall(t / 0.03) * Attack(t, 0.0005);
          }};
}

// A glockenspiel: steel bars ring at 1, 2.76 and 5.4 times the note, with a bright tick.
Voice Glock(double f, double held) {
  return {std::min(held + 1.2, 2.0), [f, held](double t, Noise& noise) {
            const SineTable& s = Sin();
            double tone = s(f * t) * Fall(t / 0.7);
            if (2.76 * f < kTopPartial)
              tone += 0.35 * s(2.76 * f * t + 0.2) * Fall(t / 0.25);
            if (5.4 * f < kTopPartial)
              tone += 0.18 * s(5.4 * f * t + 0.5) * Fall(t / 0.08);
            tone += 0.25 * noise.Next() * Fall(t / 0.002);
            return tone * Attack(t, 0.0008) * Release(t, held + 0.6, 0.2);
          }};
}

// Bowed strings: three slightly detuned sawtooth voices, their top softened, swelling in
// and singing with a vibrato that grows as the note is held.
Voice Strings(double f, double held) {
  int top = 1;
  while (top < 14 && (top + 1) * f * 1.01 < 12000.0)
    ++top;
  return {held + 0.5, [f, held, top](double t, Noise&) {
            const SineTable& s = Sin();
            double vib = 1.0 + 0.004 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0) * s(5.3 * t);
            double sum = 0.0;
            for (int k = 1; k <= top; ++k) {
              double a = 1.0 / std::pow(double(k), 1.25);
              double kf = k * f * vib;
              sum += a * (s(kf * t) + s(kf * 1.006 * t + 0.31 * k) + s(kf * 0.995 * t + 0.67 * k));
            }
            return 0.33 * sum * Attack(t, 0.12) * Release(t, held, 0.3);
          }};
}

// A reed (clarinet-like): odd harmonics strong, even ones faint, a breathy onset.
const std::array<double, 10> kReedLevels = {0.0,  1.0,  0.08, 0.55, 0.06,
                                            0.32, 0.05, 0.18, 0.04, 0.1};

Voice Reed(double f, double held) {
  auto phase = std::make_shared<double>(0.0);
  return {held + 0.3, [f, held, phase](double t, Noise& noise) {
            const SineTable& s = Sin();
            double depth = std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * 0.005;
            *phase += f * (1.0 + depth * s(5.0 * t)) * kDt;
            double sum = 0.0;
            for (int k = 1; k <= 9 && k * f < kTopPartial; ++k)
              sum += kReedLevels[size_t(k)] * s(k * *phase);
            sum += 0.08 * noise.Next() * Fall(t / 0.05);
            return sum * Attack(t, 0.025) * Release(t, held, 0.08);
          }};
}

// A tambourine: its jingles ring high, over a rattle of very bright noise.
Voice Tambourine(double, double) {
  auto last = std::make_shared<double>(0.0);
  auto last2 = std::make_shared<double>(0.0);
  return {0.35, [last, last2](double t, Noise& noise) {
            const SineTable& s = Sin();
            double n = noise.Next();
            double high = n - 2.0 * *last + *last2;
            *last2 = *last;
            *last = n;
            double jingles = s(5300.0 * t) + 0.8 * s(7150.0 * t + 0.3) + 0.6 * s(9400.0 * t + 0.7) +
                             0.4 * s(11800.0 * t + 0.1);
            return (0.3 * high + 0.25 * jingles * (0.6 + 0.4 * n)) * Fall(t / 0.07) *
                   Attack(t, 0.001);
          }};
}

// A hand clap: three quick bursts of mid noise and a short tail.
Voice Clap(double, double) {
  auto low = std::make_shared<double>(0.0);
  return {0.3, [low](double t, Noise& noise) {
            double n = noise.Next();
            *low += (n - *low) * 0.3;
            double band = n - *low;
            double bursts = 0.0;
            for (double at : {0.0, 0.011, 0.022})
              if (t >= at)
                bursts = std::max(bursts, Fall((t - at) / 0.006));
            return band * (0.8 * bursts + 0.35 * Fall(t / 0.08)) * Attack(t, 0.0005);
          }};
}

// A ride cymbal struck softly: a bright hiss with a short cluster of inharmonic partials.
Voice Ride(double, double) {
  auto last = std::make_shared<double>(0.0);
  return {1.4, [last](double t, Noise& noise) {
            const SineTable& s = Sin();
            double n = noise.Next();
            double high = n - *last;
            *last = n;
            double ring = 0.0;
            for (double f : {3140.0, 4410.0, 5870.0, 7230.0, 8960.0, 10400.0})
              ring += s(f * t + f * 0.0001);
            // The ring dies quickly: held, its fixed partials would hum through the music.
            return (0.35 * high * Fall(t / 0.3) + 0.05 * ring * Fall(t / 0.12)) * Attack(t, 0.0008);
          }};
}

struct Instrument {
  Maker make;
  double gain;
};

const std::map<std::string, Instrument>& Instruments() {
  static const std::map<std::string, Instrument> table = {
      {"epiano", {EPiano, 0.5}},
      {"bell", {Bell, 0.35}},
      {"pluck", {Pluck, 0.45}},
      {"marimba", {Marimba, 0.6}},
      {"bass", {Bass, 0.42}},
      {"flute", {Flute, 0.45}},
      {"pad", {Pad, 0.14}},
      {"kick", {Kick, 0.6}},
      {"snare", {Snare, 0.4}},
      {"hat", {Hat, 0.4}},
      {"openhat", {OpenHat, 0.25}},
      {"shaker", {Shaker, 0.36}},
      {"wood", {Wood, 0.3}},
      {"glock", {Glock, 0.3}},
      {"strings", {Strings, 0.1}},
      {"reed", {Reed, 0.35}},
      {"tambourine", {Tambourine, 0.32}},
      {"clap", {Clap, 0.3}},
      {"ride", {Ride, 0.2}},
  };
  return table;
}

// Runs a stereo effect over the loop three times, keeping the last pass: by then the
// effect's state at the loop's start is what its end leaves, so the seam is steady.
template <typename Step>
void Circular(const std::vector<float>& inL, const std::vector<float>& inR,
              std::vector<float>& outL, std::vector<float>& outR, Step step) {
  const size_t n = inL.size();
  outL.assign(n, 0.0f);
  outR.assign(n, 0.0f);
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      double l = 0.0, r = 0.0;
      step(inL[i], inR[i], &l, &r);
      if (pass == 2) {
        outL[i] = float(l);
        outR[i] = float(r);
      }
    }
  }
}

// A delay line of fixed length.
class Delay {
public:
  explicit Delay(size_t length) : mBuffer(std::max<size_t>(length, 1), 0.0) {}
  double Out() const { return mBuffer[mPos]; }
  void In(double v) {
    mBuffer[mPos] = v;
    mPos = (mPos + 1) % mBuffer.size();
  }

private:
  std::vector<double> mBuffer;
  size_t mPos = 0;
};

// A small Schroeder room: four damped combs into two all-passes.
class Room {
public:
  explicit Room(size_t spread) {
    for (size_t d : {1557u, 1617u, 1491u, 1422u})
      mCombs.emplace_back(d + spread);
    mDamp.assign(mCombs.size(), 0.0);
    for (size_t d : {225u, 556u})
      mPasses.emplace_back(d + spread / 2);
  }
  double Step(double in) {
    double sum = 0.0;
    for (size_t i = 0; i < mCombs.size(); ++i) {
      double out = mCombs[i].Out();
      mDamp[i] += (out - mDamp[i]) * 0.6;
      mCombs[i].In(in + mDamp[i] * 0.78);
      sum += out;
    }
    double v = sum * 0.25;
    for (Delay& pass : mPasses) {
      double delayed = pass.Out();
      double out = -0.5 * v + delayed;
      pass.In(v + 0.5 * out);
      v = out;
    }
    return v;
  }

private:
  std::vector<Delay> mCombs;
  std::vector<double> mDamp;
  std::vector<Delay> mPasses;
};

// A high shelf (the audio cookbook's biquad, slope 1): gain dB above freq, 0 dB below.
class HighShelf {
public:
  HighShelf(double freq, double db) {
    const double a = std::pow(10.0, db / 40.0), w = 2.0 * kPi * freq / kRate;
    const double cw = std::cos(w), alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
    const double root = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * cw + root;
    mB0 = a * ((a + 1) + (a - 1) * cw + root) / a0;
    mB1 = -2 * a * ((a - 1) + (a + 1) * cw) / a0;
    mB2 = a * ((a + 1) + (a - 1) * cw - root) / a0;
    mA1 = 2 * ((a - 1) - (a + 1) * cw) / a0;
    mA2 = ((a + 1) - (a - 1) * cw - root) / a0;
  }
  double Step(double x) {
    double y = mB0 * x + mZ1;
    mZ1 = mB1 * x - mA1 * y + mZ2;
    mZ2 = mB2 * x - mA2 * y;
    return y;
  }

private:
  double mB0, mB1, mB2, mA1, mA2, mZ1 = 0.0, mZ2 = 0.0;
};

// The mean of v over the `width` frames centred on each frame, reading round the loop.
std::vector<double> CircularAverage(const std::vector<double>& v, size_t width) {
  const size_t n = v.size();
  width = std::clamp<size_t>(width, 1, n);
  std::vector<double> sum(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i)
    sum[i + 1] = sum[i] + v[i];
  std::vector<double> out(n);
  const size_t half = width / 2;
  for (size_t i = 0; i < n; ++i) {
    // Frames i - half .. i - half + width - 1, wrapped.
    size_t from = (i + n - half) % n, to = from + width;
    double total = to <= n ? sum[to] - sum[from] : (sum[n] - sum[from]) + sum[to - n];
    out[i] = total / double(width);
  }
  return out;
}

// Brings each stretch of the loop part of the way to the loop's average loudness: the
// gain follows the power over one second, raised to -strength/2, and is itself smoothed.
void Even(std::vector<double>& stereo, double strength) {
  const size_t n = stereo.size() / 2;
  if (n == 0 || strength <= 0.0)
    return;
  std::vector<double> power(n);
  double mean = 0.0;
  for (size_t i = 0; i < n; ++i) {
    power[i] = 0.5 * (stereo[2 * i] * stereo[2 * i] + stereo[2 * i + 1] * stereo[2 * i + 1]);
    mean += power[i];
  }
  mean /= double(n);
  if (mean <= 0.0)
    return;
  std::vector<double> local = CircularAverage(power, size_t(kRate));
  for (double& g : local)
    g = std::clamp(std::pow(mean / std::max(g, mean * 1e-4), 0.5 * strength), 0.5, 2.0);
  std::vector<double> gain = CircularAverage(CircularAverage(local, kRate / 4), kRate / 4);
  for (size_t i = 0; i < n; ++i) {
    stereo[2 * i] *= gain[i];
    stereo[2 * i + 1] *= gain[i];
  }
}

// The seconds either side of the seam are what a listener compares when the loop comes
// round: a gain ride over the two seconds either side (a half sine, zero at the seam and
// two seconds away) lifts the quieter side and lowers the louder one until both match.
void MatchSeam(std::vector<double>& stereo) {
  const size_t n = stereo.size() / 2, second = size_t(kRate);
  if (n < 4 * second)
    return;
  auto power = [&](size_t from) {
    double sum = 0.0;
    for (size_t i = from; i < from + second; ++i)
      sum += stereo[2 * i] * stereo[2 * i] + stereo[2 * i + 1] * stereo[2 * i + 1];
    return sum;
  };
  for (int round = 0; round < 4; ++round) {
    const double first = power(0), last = power(n - second);
    if (first <= 0.0 || last <= 0.0)
      return;
    const double db = 10.0 * std::log10(first / last); // > 0: the start is louder
    if (std::fabs(db) < 0.02)
      return;
    // The mean of sin over a quarter period is 2/pi: the peak that moves each side db/2.
    const double peak = db / 2.0 / (2.0 / kPi);
    for (size_t i = 0; i < 2 * second; ++i) {
      const double x = double(i) / double(second); // 0 at the seam, 2 two seconds away
      const double ride = peak * std::sin(kPi * x / 2.0);
      const double down = std::pow(10.0, -ride / 20.0), up = std::pow(10.0, ride / 20.0);
      stereo[2 * i] *= down;
      stereo[2 * i + 1] *= down;
      const size_t j = n - 1 - i;
      stereo[2 * j] *= up;
      stereo[2 * j + 1] *= up;
    }
  }
}

bool ParseNumbers(std::istringstream& in, std::initializer_list<double*> out) {
  for (double* v : out)
    if (!(in >> *v) || !std::isfinite(*v))
      return false;
  return true;
}

} // namespace

bool LoopRenderer::KnownInstrument(const std::string& name) { return Instruments().count(name); }

bool LoopRenderer::Parse(const std::string& text, Song* song, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  *song = Song();
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::string word;
    if (!(in >> word))
      continue;
    bool ok = true;
    if (word == "length") {
      ok = ParseNumbers(in, {&song->length}) && song->length > 0.0 && song->length <= 600.0;
    } else if (word == "echo") {
      ok = ParseNumbers(in, {&song->echoDelay, &song->echoFeedback, &song->echoMix}) &&
           song->echoDelay > 0.0 && song->echoDelay < 2.0 && song->echoFeedback >= 0.0 &&
           song->echoFeedback < 0.9;
    } else if (word == "reverb") {
      ok = ParseNumbers(in, {&song->reverbMix}) && song->reverbMix >= 0.0;
    } else if (word == "level") {
      ok = ParseNumbers(in, {&song->rmsDb, &song->peak}) && song->peak > 0.0 && song->peak < 1.0;
    } else if (word == "bright") {
      ok = ParseNumbers(in, {&song->bright}) && song->bright >= 0.0 && song->bright <= 12.0;
    } else if (word == "even") {
      ok = ParseNumbers(in, {&song->even}) && song->even >= 0.0 && song->even <= 1.0;
    } else if (word == "note") {
      Note note;
      ok = bool(in >> note.start) && ParseNumbers(in, {&note.duration}) &&
           bool(in >> note.instrument) &&
           ParseNumbers(in, {&note.pitch, &note.velocity, &note.pan}) && note.start >= 0.0 &&
           note.duration >= 0.0 && note.duration < 30.0 && note.pitch > 0.0 && note.pitch < 128.0 &&
           note.pan >= -1.0 && note.pan <= 1.0;
      if (ok && !KnownInstrument(note.instrument))
        return fail("unknown instrument '" + note.instrument + "'");
      if (ok)
        song->notes.push_back(note);
    } else {
      return fail("unknown word '" + word + "'");
    }
    if (!ok)
      return fail("bad values for '" + word + "'");
  }
  if (song->length <= 0.0) {
    *error = "no 'length' line";
    return false;
  }
  for (const Note& note : song->notes) {
    if (note.start >= song->length) {
      *error = "a note starts at " + std::to_string(note.start) + " s, after the loop's end";
      return false;
    }
  }
  return true;
}

std::vector<int16_t> LoopRenderer::Render(const Song& song) {
  const size_t frames = size_t(std::llround(song.length * kRate));
  std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
  uint64_t seed = 1;
  for (const Note& note : song.notes) {
    const Instrument& instrument = Instruments().at(note.instrument);
    Voice voice = instrument.make(Frequency(note.pitch), note.duration);
    Noise noise(seed++);
    const double angle = (note.pan + 1.0) * kPi / 4.0;
    const double gain = instrument.gain * note.velocity;
    const double gl = gain * std::cos(angle) * std::sqrt(2.0);
    const double gr = gain * std::sin(angle) * std::sqrt(2.0);
    const size_t length = size_t(voice.seconds * kRate);
    size_t at = size_t(std::llround(note.start * kRate)) % frames;
    for (size_t i = 0; i < length; ++i) {
      double t = double(i) * kDt;
      // A short fade at the very end, so even a long-ringing voice stops smoothly.
      double tail = std::min(1.0, double(length - i) / (0.01 * kRate));
      double v = voice.sample(t, noise) * tail;
      left[at] += float(v * gl);
      right[at] += float(v * gr);
      if (++at == frames)
        at = 0; // the tail wraps onto the loop's start
    }
  }

  std::vector<float> wetL, wetR;
  if (song.echoMix > 0.0) {
    Delay dl(size_t(song.echoDelay * kRate)), dr(size_t(song.echoDelay * kRate));
    double softL = 0.0, softR = 0.0;
    Circular(left, right, wetL, wetR, [&](double l, double r, double* ol, double* orr) {
      // Ping-pong: the sum enters on the left, each repeat crosses to the other side,
      // softened a little every time round.
      double outL = dl.Out(), outR = dr.Out();
      softL += (outL - softL) * 0.5;
      softR += (outR - softR) * 0.5;
      dl.In(0.5 * (l + r) + song.echoFeedback * softR);
      dr.In(song.echoFeedback * softL);
      *ol = outL;
      *orr = outR;
    });
  }
  std::vector<float> roomL, roomR;
  if (song.reverbMix > 0.0) {
    Room rl(0), rr(23);
    Circular(left, right, roomL, roomR, [&](double l, double r, double* ol, double* orr) {
      *ol = rl.Step(l);
      *orr = rr.Step(r);
    });
  }

  std::vector<double> mix(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    double l = left[i], r = right[i];
    if (!wetL.empty()) {
      l += song.echoMix * wetL[i];
      r += song.echoMix * wetR[i];
    }
    if (!roomL.empty()) {
      l += song.reverbMix * roomL[i];
      r += song.reverbMix * roomR[i];
    }
    mix[2 * i] = l;
    mix[2 * i + 1] = r;
  }
  if (song.bright > 0.0) {
    std::vector<float> dryL(frames), dryR(frames), wetL2, wetR2;
    for (size_t i = 0; i < frames; ++i) {
      dryL[i] = float(mix[2 * i]);
      dryR[i] = float(mix[2 * i + 1]);
    }
    HighShelf sl(3500.0, song.bright), sr(3500.0, song.bright);
    Circular(dryL, dryR, wetL2, wetR2, [&](double l, double r, double* ol, double* orr) {
      *ol = sl.Step(l);
      *orr = sr.Step(r);
    });
    for (size_t i = 0; i < frames; ++i) {
      mix[2 * i] = wetL2[i];
      mix[2 * i + 1] = wetR2[i];
    }
  }
  Even(mix, song.even);
  if (song.even > 0.0)
    MatchSeam(mix);
  double sum = 0.0, peak = 0.0;
  for (double v : mix) {
    sum += v * v;
    peak = std::max(peak, std::fabs(v));
  }
  std::vector<int16_t> out(frames * 2, 0);
  if (peak <= 0.0)
    return out;
  double rms = std::sqrt(sum / double(frames * 2));
  double scale = std::pow(10.0, song.rmsDb / 20.0) / rms;
  scale = std::min(scale, song.peak / peak);
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(mix[i] * scale, -1.0, 1.0) * 32767.0));
  return out;
}

bool LoopRenderer::WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out)
    return false;
  auto u32 = [&](uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
  };
  auto u16 = [&](uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
  };
  const uint32_t bytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (int16_t s : samples)
    u16(uint16_t(s));
  return bool(out);
}

} // namespace musicgen
