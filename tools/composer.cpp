/*
 * Renders the loop and the shot sound as float samples at WAV_FILE::rate. music lays four bars of
 * bass, arpeggio, kick and hiss into one MIX_BUFFER, then lays the lead melody over the same span
 * and returns the interleaved stereo scaled by 0.8. pew builds a single sweeping pulse in its own
 * buffer and returns it scaled by 0.7. Noise in both comes from DICE.
 */
#include "tools/composer.h"

#include <cmath>
#include <cstddef>

#include "tools/dice.h"
#include "tools/mix_buffer.h"
#include "tools/wav_file.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double rate = WAV_FILE::rate;
// A sixteenth note lasts a whole number of frames so every bar of the loop is the same.
constexpr std::size_t sixteenth = 2700;
constexpr std::size_t bar = 16 * sixteenth;
constexpr int bars = 4;
constexpr double release = 0.03;  // seconds every note takes to fade, so none ends in a click

enum class WAVE { triangle, pulse_half, pulse_quarter, pulse_eighth };

// MIDI 69 is 440 Hz and each semitone multiplies by the twelfth root of two, so bass note 45 is
// two octaves down at 110 Hz.
double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Phase counts cycles and only its fraction matters. The triangle climbs from -1 to 1 over the
// first half and falls back. Each pulse holds 0.6 for the first half, quarter or eighth of a cycle
// and -0.6 for the rest.
double oscillator(WAVE wave, double phase) {
    const double f = phase - std::floor(phase);
    switch (wave) {
        case WAVE::triangle:
            return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
        case WAVE::pulse_half:
            return f < 0.5 ? 0.6 : -0.6;
        case WAVE::pulse_quarter:
            return f < 0.25 ? 0.6 : -0.6;
        case WAVE::pulse_eighth:
            return f < 0.125 ? 0.6 : -0.6;
    }
    return 0.0;
}

struct VOICE {
    WAVE wave;
    double gain;
    double pan;  // 0 left, 1 right
    double decay;  // seconds for the sustain to fall to a third
};

// One note: a quick attack, a decaying body, and a release after its length.
void note(MIX_BUFFER& mix, const VOICE& voice, std::size_t start, std::size_t length, int midi) {
    const double hz = midi_hz(midi);
    const double attack = 0.004;
    const auto held = static_cast<double>(length) / rate;
    // The note runs its held length plus the 0.03 s release.
    const auto total = static_cast<std::size_t>((held + release) * rate);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Rises linearly over 4 ms, while the body decays from 1 toward a floor of 0.35 with time
        // constant decay.
        double envelope = std::min(1.0, t / attack) * (0.35 + 0.65 * std::exp(-t / voice.decay));
        if (t > held) {
            // Past the held time the envelope falls linearly to zero at the end of the release.
            envelope *= 1.0 - (t - held) / release;
        }
        const double s = oscillator(voice.wave, hz * t) * envelope * voice.gain;
        // Linear pan: 0.5 sends half to each side, the lead at 0.38 leans left and the arpeggio at
        // 0.72 leans right.
        mix.add(start + i, static_cast<float>(s * (1.0 - voice.pan)), static_cast<float>(s * voice.pan));
    }
}

void kick(MIX_BUFFER& mix, std::size_t start) {
    double phase = 0.0;
    const auto total = static_cast<std::size_t>(0.18 * rate);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Pitch falls from 160 Hz toward 50 Hz with a 30 ms time constant; phase is accumulated
        // per sample so the glide stays continuous.
        phase += (50.0 + 110.0 * std::exp(-t / 0.03)) / rate;
        const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(total);
        const auto s = static_cast<float>(std::sin(2.0 * pi * phase) * std::exp(-t / 0.06) * fade * 0.9);
        mix.add(start + i, s, s);
    }
}

// low is a one-pole low-pass of white noise with coefficient tone, and subtracting it leaves the
// high part. The fade is squared so the tail dies quickly, and the left channel gets 0.9 of the
// level.
void hiss(MIX_BUFFER& mix, DICE& dice, std::size_t start, double seconds, double gain, double tone) {
    const auto total = static_cast<std::size_t>(seconds * rate);
    double low = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double white = static_cast<double>(dice.unit()) * 2.0 - 1.0;
        low += tone * (white - low);
        const double shaped = tone < 1.0 ? white - low : white;  // the high part is the hiss
        const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(total);
        const auto s = static_cast<float>(shaped * fade * fade * gain);
        mix.add(start + i, s * 0.9f, s);
    }
}

struct CHORD {
    int root;    // bass note
    int tones[3];
};

struct MELODY_NOTE {
    int midi;  // 0 is a rest
    int sixteenths;
};
}  // namespace

std::vector<float> COMPOSER::music() const {
    // A minor, falling through F and D minor to E major and back: grim but it moves.
    const CHORD chords[bars] = {{45, {69, 72, 76}}, {41, {65, 69, 72}}, {38, {62, 65, 69}}, {40, {64, 68, 71}}};
    const MELODY_NOTE melody[] = {
        {69, 4}, {72, 2}, {76, 2}, {74, 2}, {72, 2}, {71, 2}, {72, 2},  // A minor
        {69, 6}, {65, 2}, {69, 2}, {72, 2}, {77, 4},                    // F
        {74, 4}, {77, 2}, {81, 2}, {79, 2}, {77, 2}, {76, 2}, {74, 2},  // D minor
        {76, 4}, {68, 2}, {71, 2}, {76, 4}, {74, 2}, {71, 2},           // E major, leading home
    };
    const VOICE bass{WAVE::triangle, 0.55, 0.5, 0.5};
    const VOICE lead{WAVE::pulse_quarter, 0.22, 0.38, 0.35};
    const VOICE arpeggio{WAVE::pulse_eighth, 0.09, 0.72, 0.08};

    MIX_BUFFER mix(bars * bar, true);
    DICE dice(3);
    for (int b = 0; b < bars; ++b) {
        const std::size_t at = static_cast<std::size_t>(b) * bar;
        const CHORD& chord = chords[b];
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Odd eighths lift the root an octave, and each bass note stops 400 frames before the
            // next one starts.
            const int octave = eighth % 2 == 1 ? 12 : 0;
            note(mix, bass, at + static_cast<std::size_t>(eighth) * 2 * sixteenth, 2 * sixteenth - 400,
                 chord.root + octave);
        }
        for (int s = 0; s < 16; ++s) {
            // Cycles the three chord tones once per sixteenth, an octave higher in the bar's
            // second half: s = 9 plays tones[0] + 12.
            const int tone = chord.tones[s % 3] + (s / 8) * 12;
            note(mix, arpeggio, at + static_cast<std::size_t>(s) * sixteenth, sixteenth - 300, tone);
        }
        for (int beat = 0; beat < 4; ++beat) {
            // Beats 0 and 2 get a kick and beats 1 and 3 a longer, darker hiss; every beat also
            // gets a short bright hiss one eighth later.
            const std::size_t t = at + static_cast<std::size_t>(beat) * 4 * sixteenth;
            if (beat % 2 == 0) {
                kick(mix, t);
            } else {
                hiss(mix, dice, t, 0.16, 0.35, 0.25);
            }
            hiss(mix, dice, t + 2 * sixteenth, 0.04, 0.12, 0.9);
        }
    }
    std::size_t at = 0;
    // The melody adds up to 64 sixteenths, exactly the four bars, so it lines up with the
    // accompaniment.
    for (const MELODY_NOTE& n : melody) {
        const std::size_t length = static_cast<std::size_t>(n.sixteenths) * sixteenth;
        if (n.midi != 0) {
            // Each lead note stops 500 frames early; a rest plays nothing but still moves the time
            // on.
            note(mix, lead, at, length - 500, n.midi);
        }
        at += length;
    }
    return mix.interleaved(0.8f);
}

std::vector<float> COMPOSER::pew() const {
    // A pulse sweeping down fast, with a little grit, dying away to silence.
    const double seconds = 0.22;
    const auto total = static_cast<std::size_t>(seconds * rate);
    const auto fade_from = static_cast<std::size_t>(0.17 * rate);
    MIX_BUFFER mix(total, false);
    DICE dice(5);
    double phase = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch sweeps from 1760 Hz down toward 260 Hz with a 45 ms time constant.
        phase += (260.0 + 1500.0 * std::exp(-t / 0.045)) / rate;
        double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.07);
        if (i >= fade_from) {
            // From 0.17 s the envelope also ramps linearly to zero, which it reaches exactly on
            // the last sample, i = total - 1.
            envelope *= 1.0 - static_cast<double>(i - fade_from) / static_cast<double>(total - 1 - fade_from);
        }
        const double grit = (static_cast<double>(dice.unit()) * 2.0 - 1.0) * 0.15 * std::exp(-t / 0.02);
        // The sine at half the phase adds a tone an octave below the pulse.
        const double body = oscillator(WAVE::pulse_half, phase) + 0.5 * std::sin(2.0 * pi * phase * 0.5);
        const auto s = static_cast<float>((body + grit) * envelope);
        mix.add(i, s, s);
    }
    return mix.interleaved(0.7f);
}
