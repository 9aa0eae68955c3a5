/*
 * Turns three hard-coded tunes into finished audio loops. Each tune is kept as a melody string and
 * a chord string; Parse converts them to timed notes and chords, and the tune's own method then
 * places notes on a LoopBuffer through Play, looking up the harmony with ChordAt. Reverb is mixed
 * in last, and ComposeAll levels each result and collects the tracks. Positions are held in beats
 * and become samples only through Tune::BeatSamples, so that value must be set before Length or
 * Play is used. Rendered notes are shared through Cache_, which ComposeAll empties between tunes.
 */
#include "music_composer.hpp"

#include <cmath>

#include "echo.hpp"
#include "loudness.hpp"
#include "reverb.hpp"

namespace sfxgen {

namespace {

// Background music plays under the effects; it is mixed to sit well below them.
constexpr float kMusicRms = 0.09f;
constexpr float kMusicPeak = 0.6f;

// A calm marimba tune in F major at 84 beats a minute: 32 bars, about 91 s.
const char* const kMeadowMelody =
    "A5:1 C6 A5:.5 G5 F5:1 | D5:1.5 F5:.5 A5:1 G5 | F5:1 D5:.5 F5 Bb5:1.5 A5:.5 | G5:3 -:1 |"
    "A5:1 C6 D6:.5 C6 A5:1 | E5:1.5 G5:.5 C6:1 A5 | Bb5:1 A5:.5 G5 F5:1 D5 | F5:1 E5 C5:2 |"
    "C6:1 A5 C6:.5 D6 F6:1 | E6:1 D6 A5:2 | D6:1 C6:.5 Bb5 A5:1 F5 | G5:2 E5:1 G5 |"
    "A5:1.5 G5:.5 E5:1 C5 | D5:1 F5 A5 D6 | C6:1 Bb5 A5:.5 G5 F5:1 | E5:2 G5 |"
    "D6:2 F6:1 D6 | E6:2 C6:1 G5 | A5:1.5 C6:.5 E6:2 | D6:1 C6:.5 A5 F5:2 |"
    "G5:1 Bb5 D6:1.5 C6:.5 | Bb5:1 A5 G5 F5 | E5:1 G5 C6 E6 | D6:2 C6:1 Bb5 |"
    "A5:1 C6 A5:.5 G5 F5:1 | D5:1.5 F5:.5 A5:1 G5 | F5:1 D5:.5 F5 Bb5:1.5 A5:.5 | G5:2 A5:1 Bb5 |"
    "C6:1.5 A5:.5 F5:1 A5 | G5:1 E5 C5 E5 | F5:1 G5 A5 Bb5 | G5:2 E5:1 -:1";
// A length carries across bar lines, so the first F:4 also covers the Dm, Bb and C after it. After
// a split bar such as Csus4:2 C:2 the next chord has to state 4 again, or it would inherit 2 and
// fail the bar check.
const char* const kMeadowChords =
    "F:4 | Dm | Bb | C | F | Am | Bb | Csus4:2 C:2 |"
    "F:4 | Dm | Bb | C | Am | Dm | Gm7 | C |"
    "Bb | C | Am | Dm | Gm | Bb | C | C7 |"
    "F | Dm | Bb | C | F | Am | Bb | C";

// A light, bouncy plucked tune in G major at 126 beats a minute: 40 bars, about 76 s.
const char* const kSunnyMelody =
    "D5:.5 G5 B5 G5 A5:1 B5 | G5:.5 E5 G5 B5 A5:1.5 -:.5 | E5:.5 G5 C6 B5 A5 G5 E5:1 |"
    "F#5:.5 A5 D6:1 C6:.5 B5 A5:1 | D5:.5 G5 B5 G5 A5:1 B5 | B5:.5 C6 B5 G5 E5:1 G5 |"
    "A5:.5 C6 E6 C6 D6 C6 B5 A5 | G5:1.5 D5:.5 G5:1 -:1 |"
    "B5:.5 D6 B5 G5 D6:1 B5 | C6:.5 B5 G5 E5 G5:1 B5 | C6:.5 E6 D6 C6 B5 C6 G5:1 |"
    "A5:.5 B5 C6 D6 F#6:1 D6 | G6:.5 F#6 D6 B5 D6:1 G5 | E5:.5 G5 B5 E6 D6:1 B5 |"
    "C6:.5 B5 A5 G5 E5:1 G5 | A5:1 F#5 D5 - |"
    "E5:1 G5 C6:1.5 B5:.5 | A5:1 F#5 D6:2 | D6:1 B5 F#5:1.5 A5:.5 | G5:1 B5 E6:2 |"
    "E6:1 D6:.5 C6 G5:1 E5 | F#5:1 A5:.5 D6 C6:1 A5 | C6:1 B5:.5 A5 E5:1 A5 |"
    "F#5:.5 G5 A5 B5 C6 D6 E6 F#6 |"
    "D5:.5 G5 B5 G5 A5:1 B5 | G5:.5 E5 G5 B5 A5:1.5 -:.5 | E5:.5 G5 C6 B5 A5 G5 E5:1 |"
    "F#5:.5 A5 D6:1 C6:.5 B5 A5:1 | D5:.5 G5 B5 G5 A5:1 B5 | B5:.5 C6 B5 G5 E5:1 G5 |"
    "A5:.5 C6 E6 C6 D6 C6 B5 A5 | G5:1.5 D5:.5 G5:1 -:1 |"
    "B5:1 G5:.5 B5 E6:1 D6 | C6:1 E6:.5 C6 G5:2 | D6:1 B5:.5 D6 G6:1 F#6 | E6:1 D6:.5 C6 A5:2 |"
    "G5:.5 A5 B5 G5 E5:1 B5 | C6:.5 B5 A5 G5 E5:1 G5 | A5:.5 B5 C6 E6 D6:1 C6 |"
    "B5:.5 A5 F#5 A5 D5:1 -";
const char* const kSunnyChords =
    "G:4 | Em | C | D | G | Em | Am:2 D:2 | G:4 |"
    "G | Em | C | D | G | Em | C | D |"
    "C | D | Bm | Em | C | D | Am | D |"
    "G | Em | C | D | G | Em | Am:2 D:2 | G:4 |"
    "Em | C | G | D | Em | C | Am | D";

// A slow, dreamy pad with a bell tune and echoes, D major at 70 beats a minute: 24 bars,
// about 82 s.
const char* const kStardustMelody =
    "F#5:2 A5:1 C#6 | D6:3 B5:1 | A5:2 F#5:1 D5 | E5:4 |"
    "F#5:1 A5 D6 E6 | C#6:3 A5:1 | B5:2 A5:1 F#5 | E5:2 -:2 |"
    "D6:1.5 C#6:.5 B5:2 | F#5:2 A5 | G5:1 B5 D6 E6 | C#6:4 |"
    "B5:1.5 A5:.5 F#5:2 | D6:2 B5 | E6:1 D6 B5 G5 | A5:4 |"
    "B5:2 D6 | C#6:2 A5 | G5:1 B5 E6:2 | F#6:2 E6:1 C#6 |"
    "D6:2 B5:1 G5 | A5:2 C#6 | B5:1 G5 E5 G5 | E5:3 -:1";
const char* const kStardustChords =
    "Dmaj7:4 | Bm7 | Gmaj7 | Asus4:2 A:2 | Dmaj7:4 | F#m7 | Gmaj7 | A6 |"
    "Bm7 | Gmaj7 | Em7 | A | Bm7 | Gmaj7 | Em7 | Asus4 |"
    "Gmaj7 | F#m7 | Em7 | Dmaj7 | Gmaj7 | F#m7 | Em7 | A";

}  // namespace

MusicComposer::MusicComposer() : Instrument_(kSampleRate) {}

// The loop length comes from the chords alone, so melody and chords have to cover the same number
// of bars. The end of the last chord is rounded to a whole beat: 32 bars at 84 beats a minute give
// 128 beats of 15750 samples, 2016000 in all. Without chords the result is 0.
std::size_t MusicComposer::Tune::Length() const {
  double beats = 0;
  for (const auto& c : Chords)
    beats = std::max(beats, c.Start + c.Length);
  return std::size_t(std::llround(beats)) * std::size_t(BeatSamples);
}

std::optional<MusicComposer::Tune> MusicComposer::Parse(double bpm, const std::string& melody,
                                                        const std::string& chords,
                                                        std::string* error) const {
  Tune tune;
  tune.BeatsPerBar = 4;
  // Rounding to whole samples happens once, here, and the later steps count in this unit, so the
  // parts cannot drift against each other. 22050 * 60 / 84 is exactly 15750; a tempo that does not
  // divide evenly is shifted very slightly instead.
  tune.BeatSamples = int(std::lround(kSampleRate * 60.0 / bpm));
  Score score(tune.BeatsPerBar);
  std::string why;
  auto notes = score.ParseMelody(melody, &why);
  if (!notes) {
    if (error) *error = "melody: " + why;
    return std::nullopt;
  }
  auto progression = score.ParseChords(chords, &why);
  if (!progression) {
    if (error) *error = "chords: " + why;
    return std::nullopt;
  }
  tune.Melody = std::move(*notes);
  tune.Chords = std::move(*progression);
  return tune;
}

// Parsed chords follow one another without gaps, so the first one whose span holds the beat is the
// answer. The small tolerance gives a beat on a boundary to the chord that starts there. A beat
// past the end gets the last chord, so the list must not be empty.
const Chord& MusicComposer::ChordAt(const Tune& tune, double beat) const {
  for (const auto& c : tune.Chords)
    if (beat >= c.Start - 1e-9 && beat < c.Start + c.Length - 1e-9) return c;
  return tune.Chords.back();
}

void MusicComposer::Play(LoopBuffer& bus, const Tune& tune, Voice voice, int midi, double startBeat,
                         double beats, float velocity, std::uint32_t seed) {
  const double seconds = beats * tune.BeatSamples / kSampleRate;
  // Length and velocity are rounded to thousandths so that floating-point noise does not split
  // equal notes: one beat at 84 a minute lasts 0.714 s and gives 714. Any new argument that
  // changes the rendered sound must join this key, or Play would hand back the wrong note.
  const auto key = std::make_tuple(int(voice), midi, std::lround(seconds * 1000.0),
                                   int(std::lround(velocity * 1000.0)), seed);
  auto it = Cache_.find(key);
  if (it == Cache_.end())
    it = Cache_
             .emplace(key, Instrument_.Render(voice, Instrument::NoteFrequency(midi), seconds,
                                              velocity, seed))
             .first;
  bus.Add(std::size_t(std::llround(startBeat * tune.BeatSamples)), it->second);
}

std::optional<std::vector<MusicTrack>> MusicComposer::ComposeAll(std::string* error) {
  std::vector<MusicTrack> tracks;
  // The order here is the order of the returned tracks. One tune that fails to parse discards them
  // all.
  for (auto compose :
       {&MusicComposer::Meadow, &MusicComposer::SunnySteps, &MusicComposer::Stardust}) {
    auto track = (this->*compose)(error);
    if (!track) return std::nullopt;
    Loudness::Match(track->Samples, kMusicRms, kMusicPeak, track->Samples.size());
    tracks.push_back(std::move(*track));
    // The key describes a note in full, so stale entries could not do harm; clearing just keeps
    // one tune's renders from staying in memory during the next.
    Cache_.clear();
  }
  return tracks;
}

std::optional<MusicTrack> MusicComposer::Meadow(std::string* error) {
  auto tune = Parse(84, kMeadowMelody, kMeadowChords, error);
  if (!tune) return std::nullopt;
  const std::size_t length = tune->Length();
  LoopBuffer mix(length);

  for (const auto& n : tune->Melody) {
    // True on any whole beat, not just the first of the bar; notes on the half-beats are struck
    // softer.
    const bool downbeat = std::fmod(n.Start, 1.0) < 1e-6;
    Play(mix, *tune, Voice::Marimba, n.Midi, n.Start, n.Length, downbeat ? 0.8f : 0.68f);
    // The last section doubles the tune with a soft bell an octave up.
    if (n.Start >= 96) Play(mix, *tune, Voice::Bell, n.Midi + 12, n.Start, n.Length, 0.11f);
  }

  // Rolling eighth-note arpeggio and a round bass under it.
  static const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
  const int bars = int(length / (tune->BeatSamples * tune->BeatsPerBar));
  for (int bar = 0; bar < bars; ++bar) {
    for (int e = 0; e < 8; ++e) {
      const double beat = bar * 4 + e * 0.5;
      // The pattern's indices reach 3, so at least four tones are needed. F gives 53 57 60 65,
      // played an octave higher as 65 69 72 77.
      const auto tones = ChordAt(*tune, beat).Voicing(3, 4);
      Play(mix, *tune, Voice::Pluck, tones[pattern[e]] + 12, beat, 0.5, e % 2 ? 0.16f : 0.2f);
    }
    for (int half = 0; half < 2; ++half) {
      const double beat = bar * 4 + half * 2;
      const Chord& chord = ChordAt(*tune, beat);
      const bool newChord = std::abs(chord.Start - beat) < 1e-6;
      // A chord held over from the first half gets its fifth below the root instead of the root
      // again: F is 41, then 36. If the chord changes in mid-bar, as from Csus4 to C, the new root
      // is played so that the change is heard in the bass.
      const int note = (half == 0 || newChord) ? chord.Bass(2) : chord.Bass(2) - 5;
      Play(mix, *tune, Voice::Bass, note, beat, 1.8, 0.34f);
    }
  }
  // A quiet pad only in the middle section lifts it without crowding the marimba elsewhere.
  for (const auto& c : tune->Chords) {
    // The pad sounds throughout at 0.07 and doubles to 0.14 for beats 64 to 96, which are bars 17
    // to 24.
    const float vel = (c.Start >= 64 && c.Start < 96) ? 0.14f : 0.07f;
    for (int note : c.Voicing(4, 3))
      Play(mix, *tune, Voice::Pad, note, c.Start, c.Length, vel);
  }

  Reverb room(kSampleRate, 0.55f, 0.35f);
  // Reverb returns the wet signal without the dry one, so it runs on a copy that is then added to
  // the untouched mix.
  LoopBuffer wet = mix;
  wet.ApplyCircular(room);
  mix.Mix(wet, 0.9f);
  return MusicTrack{"music1.wav", std::move(mix.Data())};
}

std::optional<MusicTrack> MusicComposer::SunnySteps(std::string* error) {
  auto tune = Parse(126, kSunnyMelody, kSunnyChords, error);
  if (!tune) return std::nullopt;
  const std::size_t length = tune->Length();
  LoopBuffer mix(length);

  for (const auto& n : tune->Melody) {
    // With the shortening below, a half-beat note is held for 0.35 beats, while a two-beat note
    // would reach 1.4 and is cut to 1.2.
    const bool onBeat = std::fmod(n.Start, 1.0) < 1e-6;
    // Short, springy notes: the pluck is damped well before its written length runs out.
    Play(mix, *tune, Voice::Pluck, n.Midi, n.Start, std::min(n.Length * 0.7, 1.2),
         onBeat ? 0.75f : 0.62f);
    // Bars 17 to 24 and 33 to 40 are doubled an octave up, at the full written length rather than
    // the shortened one.
    const bool bells = (n.Start >= 64 && n.Start < 96) || n.Start >= 128;
    if (bells) Play(mix, *tune, Voice::Bell, n.Midi + 12, n.Start, n.Length, 0.16f);
  }

  const int bars = int(length / (tune->BeatSamples * tune->BeatsPerBar));
  struct Step {
    double Beat;
    int Offset;  // semitones above the bar's bass note
    double Length;
  };
  static const Step bassLine[] = {{0, 0, 0.9}, {1.5, 0, 0.4}, {2, 7, 0.9}, {3.5, 12, 0.4}};
  for (int bar = 0; bar < bars; ++bar) {
    const double barBeat = bar * 4.0;
    for (const auto& s : bassLine) {
      // The chord is looked up at each step's own beat, so the line follows a change in mid-bar.
      // In a bar of G the notes are 43 43 50 55; in Am:2 D:2 they are 45 45 from A, then 45 50
      // from D.
      const Chord& chord = ChordAt(*tune, barBeat + s.Beat);
      Play(mix, *tune, Voice::Bass, chord.Bass(2) + s.Offset, barBeat + s.Beat, s.Length, 0.4f);
    }
    // Chord stabs on the off-beats of two and four.
    for (double stab : {1.0, 3.0}) {
      for (int note : ChordAt(*tune, barBeat + stab).Voicing(4, 3))
        Play(mix, *tune, Voice::Pluck, note, barBeat + stab, 0.3, 0.14f);
    }
    // Light kit: kick on one and three, claps on two and four once the tune is under way,
    // and a shaker on every eighth.
    Play(mix, *tune, Voice::Kick, 36, barBeat, 0.3, 0.6f);
    Play(mix, *tune, Voice::Kick, 36, barBeat + 2, 0.3, 0.5f);
    // Bars count from 0, so the claps enter in the ninth. Their two seeds are part of the cache
    // key, which makes beats two and four separate renders.
    if (bar >= 8) {
      Play(mix, *tune, Voice::Clap, 60, barBeat + 1, 0.2, 0.3f, 7);
      Play(mix, *tune, Voice::Clap, 60, barBeat + 3, 0.2, 0.3f, 11);
    }
    // Seeds run 3 4 5 6 and repeat. Steps four apart also share a velocity, so four cached renders
    // serve the whole tune. The off-beats are the louder ones.
    for (int e = 0; e < 8; ++e)
      Play(mix, *tune, Voice::Hat, 90, barBeat + e * 0.5, 0.1, e % 2 ? 0.14f : 0.06f,
           std::uint32_t(3 + e % 4));
  }

  Reverb room(kSampleRate, 0.35f, 0.4f);
  LoopBuffer wet = mix;
  wet.ApplyCircular(room);
  mix.Mix(wet, 0.6f);
  return MusicTrack{"music2.wav", std::move(mix.Data())};
}

std::optional<MusicTrack> MusicComposer::Stardust(std::string* error) {
  auto tune = Parse(70, kStardustMelody, kStardustChords, error);
  if (!tune) return std::nullopt;
  const std::size_t length = tune->Length();
  LoopBuffer pads(length);
  LoopBuffer bells(length);

  for (const auto& c : tune->Chords) {
    for (int note : c.Voicing(3, 4))
      Play(pads, *tune, Voice::Pad, note, c.Start, c.Length, 0.22f);
    Play(pads, *tune, Voice::Bass, c.Bass(2), c.Start, c.Length * 0.9, 0.2f);
  }
  for (const auto& n : tune->Melody)
    Play(bells, *tune, Voice::Bell, n.Midi, n.Start, n.Length, 0.6f);

  // Sparkling upward arpeggios from the second section on.
  static const int pattern[] = {0, 1, 2, 3, 4, 3, 2, 1};
  const int bars = int(length / (tune->BeatSamples * tune->BeatsPerBar));
  // Bar 8 is the ninth bar, at beat 32. The pattern reaches index 4, so five tones are asked for;
  // on Bm7 the fifth is the root again, an octave up.
  for (int bar = 8; bar < bars; ++bar) {
    for (int e = 0; e < 8; ++e) {
      const double beat = bar * 4 + e * 0.5;
      const auto tones = ChordAt(*tune, beat).Voicing(4, 5);
      Play(bells, *tune, Voice::Pluck, tones[pattern[e]] + 12, beat, 0.5, 0.07f);
    }
  }

  // A dotted-eighth echo on the bells, then one large soft room over everything.
  Echo echo(tune->BeatSamples * 3 / 4, 0.4f, 0.55f);
  // This has to happen while the bells are still on their own bus; once they are merged with the
  // pads, the echo would repeat the pads too. The delay is 18900 * 3 / 4 = 14175 samples.
  bells.ApplyCircular(echo);
  LoopBuffer mix = pads;
  mix.Mix(bells);
  Reverb room(kSampleRate, 0.85f, 0.3f);
  LoopBuffer wet = mix;
  wet.ApplyCircular(room);
  mix.Mix(wet, 1.2f);
  return MusicTrack{"music3.wav", std::move(mix.Data())};
}

}  // namespace sfxgen
