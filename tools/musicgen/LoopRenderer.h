// Renders a note list into a stereo loop whose end runs straight into its start: every
// note tail and every echo that passes the loop's end is folded back onto its beginning,
// so the loop repeats without a seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace musicgen {

constexpr int kRate = 44100;

struct Note {
  double start = 0.0;    // seconds into the loop
  double duration = 0.0; // seconds the note is held (its release follows)
  std::string instrument;
  double pitch = 60.0; // MIDI note number; drums ignore it
  double velocity = 1.0;
  double pan = 0.0; // -1 left .. 1 right
};

struct Song {
  double length = 0.0; // seconds; the loop
  double echoDelay = 0.0;
  double echoFeedback = 0.0;
  double echoMix = 0.0;
  double reverbMix = 0.0;
  double rmsDb = -19.0; // loudness the loop is scaled to
  double peak = 0.6;    // highest sample allowed after scaling (full scale 1)
  // How far the loop's loudness is evened out over time, 0 (not at all) to 1 (every
  // second as loud as the loop's average): a slow leveller that runs round the loop, so
  // the sections sit at one level; with it on, the seconds either side of the seam are
  // matched, so the level does not jump where the loop comes round.
  double even = 0.0;
  // dB added above about 3.5 kHz (a high shelf over the whole mix): the air on top.
  double bright = 0.0;
  std::vector<Note> notes;
};

class LoopRenderer {
public:
  // Reads the text note list ("length", "echo", "reverb", "level", "even", "bright" and "note"
  // lines; '#' starts a comment). False with a message naming the line when it is malformed.
  static bool Parse(const std::string& text, Song* song, std::string* error);
  // The instruments a note may name.
  static bool KnownInstrument(const std::string& name);
  // Interleaved stereo 16-bit samples of exactly one loop.
  static std::vector<int16_t> Render(const Song& song);
  // A 16-bit stereo PCM WAV file of the samples.
  static bool WriteWav(const std::string& path, const std::vector<int16_t>& samples);
};

} // namespace musicgen
