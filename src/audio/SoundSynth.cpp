/*
 * Computes the game's effects and music from formulas. A request by name finds a recipe or a song,
 * whose voices are added to a Canvas, a float buffer that is then reverberated, folded into a loop
 * if it is music, and scaled to 16-bit samples. Each request seeds its own generator from the
 * synth's seed and the name, and noise voices draw from that generator while they are rendered, so
 * the order of the Add calls is part of the sound. Loudness is set at the very end, so amplitudes
 * inside a recipe count only relative to each other.
 */
#include "audio/SoundSynth.h"

#include "audio/SoundGroupName.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace vortex {

namespace {

constexpr float kPi = 3.14159265358979f;

// One period of a sine, looked up with linear interpolation: the music has tens of voices at once
// and std::sin per sample would make start-up noticeably slower.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // Runs up to and including kSize: the extra entry repeats the start of the wave, so
        // interpolating from entry 4095 can read entry 4096 without wrapping.
        for (int i = 0; i <= kSize; ++i) table_[static_cast<std::size_t>(i)] = std::sin(2.0f * kPi * static_cast<float>(i) / kSize);
    }
    /// phase in cycles (any real number).
    float operator()(double phase) const {
        // Floor, not truncation, so negative phases wrap upwards: -0.25 becomes 0.75. A phase of
        // 0.3 lands at 1228.8, which blends entries 1228 and 1229 with a weight of 0.8 on the
        // second.
        const double wrapped = phase - std::floor(phase);
        const double at = wrapped * kSize;
        const auto i = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(i));
        return table_[i] + (table_[i + 1] - table_[i]) * t;
    }

private:
    std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
    // Built on first use. C++ initialises a function's static once even when several threads
    // arrive together, and the table is only read afterwards.
    static const SineTable table;
    return table;
}

// Note 69 is 440 Hz and twelve semitones double the pitch, so 81 gives 880 Hz and 57 gives 220 Hz.
// The argument is a float because LevelLost slides to a note between two semitones.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Square and Saw are sums of a few sine harmonics, not waves with sharp edges. Noise takes its own
// path in Canvas::Add and ignores the phase and the frequency modulation.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One sounding thing: an oscillator or filtered noise with a pitch glide and an envelope.
struct Voice {
    float at = 0.0f;          // start, seconds
    float length = 0.2f;      // seconds
    float freq = 440.0f;      // Hz at the start (for noise: the band's centre; 0 = unfiltered)
    float freqEnd = 0.0f;     // Hz at the end, exponential glide; 0 = steady
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    // A straight ramp from silence; 0 starts at full level. Attack and decay are both ignored when
    // swell is set.
    float attack = 0.004f;    // seconds
    float decay = 0.0f;       // time constant of the fall after the attack, seconds; 0 = held
    bool swell = false;       // rise and fall as one smooth arch over the whole length
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float fmRatio = 0.0f;       // bell-like frequency modulation: modulator at freq x ratio
    // Depth of the modulation in radians at the start of the voice; 0 switches the modulation off,
    // whatever the ratio.
    float fmIndex = 0.0f;
    float fmDecay = 0.1f;       // time constant of the modulation's fall, seconds
    float lowpass = 0.0f;       // Hz, one pole; 0 = off
    float highpass = 0.0f;      // Hz, one pole; 0 = off
    // The filter divides by this, so it must stay above zero. It matters only for noise with a
    // freq above 0.
    float resonance = 2.5f;     // noise band width: higher is narrower
};

// A repeatable source of numbers made with integer arithmetic alone. The standard library's
// distributions may differ between implementations, which would make the same seed sound different
// from one platform to another.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ULL) {}
    std::uint64_t Next() {
        // splitmix64: small, fast and well mixed.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Keeps the top 24 bits, which is as many as a float holds exactly, so the largest result is
    // just under 1 and cannot round up to it.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24); }  // [0, 1)
    float Signed() { return Unit() * 2.0f - 1.0f; }
    // Below(5) gives 0 to 4. A bound of zero or less gives 0 without drawing a number, which also
    // avoids a division by zero.
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(n)) : 0; }

private:
    std::uint64_t state_;
};

// A mono float buffer that voices are added into, then reverberated and turned into a clip.
class Canvas {
public:
    // The extra sample keeps the buffer from being empty even for a length of zero or less. At
    // 44100 Hz, half a second gives 22051 samples. The generator is borrowed and must outlive the
    // canvas.
    Canvas(float seconds, int rate, Rng& rng)
        : samples(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)) + 1, 0.0f),
          rate_(rate), rng_(&rng) {}

    // Renders one voice sample by sample: envelope, pitch, waveform, low pass, high pass, then a
    // sum into the buffer. Phase and filter memory are local, so each voice begins from rest, and
    // voices affect one another only through the random numbers that noise uses up.
    void Add(const Voice& v) {
        // The start may be negative: the songs begin their first pad a little before the buffer
        // does.
        const auto first = static_cast<long long>(v.at * static_cast<float>(rate_));
        const auto count = static_cast<long long>(v.length * static_cast<float>(rate_));
        if (count <= 0) return;
        const double dt = 1.0 / rate_;
        const float endFreq = v.freqEnd > 0.0f ? v.freqEnd : v.freq;
        // A factor applied once per sample, so the pitch moves evenly in octaves, not in hertz.
        // From 1200 to 400 Hz the halfway point is about 693 Hz, not 800. Raw noise has a freq of
        // 0 and no ratio to take, so it gets a factor of 1.
        const double glide = (v.freq > 0.0f && endFreq > 0.0f)
                                 ? std::pow(static_cast<double>(endFreq) / v.freq, 1.0 / static_cast<double>(count))
                                 : 1.0;
        // The share of the distance to the input that the low pass covers in each sample: at 44100
        // Hz a cutoff of 1100 Hz gives about 0.145. Lower cutoffs give smaller shares and a duller
        // sound.
        const float lpA = v.lowpass > 0.0f ? 1.0f - std::exp(-2.0f * kPi * v.lowpass / static_cast<float>(rate_)) : 1.0f;
        const float hpA = v.highpass > 0.0f ? std::exp(-2.0f * kPi * v.highpass / static_cast<float>(rate_)) : 0.0f;
        // Eight milliseconds, or 30 percent of voices shorter than about 0.027 s, so that a tiny
        // click is not all fade: a 0.02 s voice fades over its last 0.006 s.
        const float fadeOut = std::min(0.008f, v.length * 0.3f);  // no click at the cut
        const SineTable& sine = Sine();

        // Doubles, because these are updated once per sample and the rounding of floats would add
        // up over a long note.
        double freq = v.freq;
        double phase = 0.0;
        double modPhase = 0.0;
        float lp = 0.0f, hpIn = 0.0f, hpOut = 0.0f;
        float svfLow = 0.0f, svfBand = 0.0f;
        for (long long n = 0; n < count; ++n) {
            const long long index = first + n;
            // Skips the pitch glide and the phase as well. A voice that starts early therefore
            // enters partway through its envelope, which is computed from t, but with its
            // oscillator at phase 0 and its starting pitch. Skipped noise samples draw no random
            // numbers.
            if (index < 0) continue;
            // A voice that outlasts the canvas is cut here. The second bell of ChaChing would ring
            // until 1.08 s, but its canvas ends at 0.9 s.
            if (index >= static_cast<long long>(samples.size())) break;
            const float t = static_cast<float>(n * dt);

            float env = 1.0f;
            if (v.swell) {
                // Squaring the half sine makes the arch flat at both ends: 0 at the start, 0.5
                // after a quarter of the length, 1 in the middle. It needs no separate end fade.
                env = std::sin(kPi * t / v.length);
                env *= env;
            } else {
                // Rises in a straight line, then falls exponentially: about 37 percent is left one
                // decay time after the attack and under 1 percent after five. That is why several
                // building blocks use a length of five decays.
                if (t < v.attack) env = t / v.attack;
                else if (v.decay > 0.0f) env = std::exp(-(t - v.attack) / v.decay);
                const float left = v.length - t;
                if (left < fadeOut) env *= left / fadeOut;
            }

            double f = freq;
            // Applied to a copy of the pitch, so the wobble swings around the glide and does not
            // build up in it.
            if (v.vibratoDepth > 0.0f) f *= 1.0 + v.vibratoDepth * sine(v.vibratoHz * t);
            float s = 0.0f;
            if (v.wave == Wave::Noise) {
                // One draw per sample. Changing the length of a noise voice, or the sample rate,
                // therefore shifts every later draw of the same request, including the random
                // choices a recipe or the melody makes afterwards.
                s = rng_->Signed();
                if (v.freq > 0.0f) {
                    // Chamberlin state-variable band pass, kept below a sixth of the rate to stay stable.
                    const float fc = std::min(static_cast<float>(f), static_cast<float>(rate_) / 6.5f);
                    // The filter's step per sample; it grows with the centre frequency, which is
                    // why that is capped above.
                    const float k = 2.0f * std::sin(kPi * fc / static_cast<float>(rate_));
                    const float q = 1.0f / v.resonance;
                    // The order matters: low takes the band of the previous sample, high takes the
                    // new low, and band takes the new high. The band is the output, so both rumble
                    // and hiss around the centre are weakened.
                    svfLow += k * svfBand;
                    const float high = s - svfLow - q * svfBand;
                    svfBand += k * high;
                    s = svfBand * 1.5f;
                }
            } else {
                double p = phase;
                if (v.fmIndex > 0.0f) {
                    // The modulation fades by its own time constant, so a note can start bright
                    // and end as a nearly plain sine.
                    const float depth = v.fmIndex * std::exp(-t / v.fmDecay);
                    // The modulator shifts only where the wave is read, not the running phase, so
                    // the note keeps its pitch. Dividing by two pi turns radians into cycles: an
                    // index of 1.5 shifts by at most about 0.24 of a cycle.
                    p += depth * sine(modPhase) / (2.0f * kPi);
                    modPhase += f * v.fmRatio * dt;
                }
                switch (v.wave) {
                case Wave::Sine: s = sine(p); break;
                case Wave::Triangle: {
                    // Rises from -1 at the start of the cycle to 1 at half and falls back. The
                    // first sample is thus -1, not 0, and it is the envelope's rise from zero that
                    // hides the jump.
                    const double w = p - std::floor(p);
                    s = static_cast<float>(w < 0.5 ? 4.0 * w - 1.0 : 3.0 - 4.0 * w);
                    break;
                }
                case Wave::Square:  // a few odd harmonics: round, never buzzy
                    s = (sine(p) + sine(3.0 * p) / 3.0f + sine(5.0 * p) / 5.0f) * 0.8f;
                    break;
                case Wave::Saw:
                    // Stops at the fifth harmonic, so high notes do not fold back as false tones:
                    // at 990 Hz, the top pitch of DangerWarning's glide, the highest partial is
                    // near 4950 Hz.
                    s = (sine(p) - sine(2.0 * p) / 2.0f + sine(3.0 * p) / 3.0f - sine(4.0 * p) / 4.0f +
                         sine(5.0 * p) / 5.0f) * 0.6f;
                    break;
                // Handled in the branch above; listed so that the switch names each value of Wave.
                case Wave::Noise: break;
                }
                // The phase is accumulated, not computed as pitch times time, so a glide or
                // vibrato bends the wave without jumps.
                phase += f * dt;
            }
            if (v.lowpass > 0.0f) {
                lp += lpA * (s - lp);
                s = lp;
            }
            if (v.highpass > 0.0f) {
                // Only changes of the input feed the output, so a constant level dies away. The
                // previous input must be stored after this line, not before it, or the difference
                // would be zero.
                hpOut = hpA * (hpOut + s - hpIn);
                hpIn = s;
                s = hpOut;
            }
            // Sums may pass 1.0 freely here, because ToClip scales the whole buffer at the end.
            samples[static_cast<std::size_t>(index)] += s * env * v.amp;
            freq *= glide;
        }
    }

    /// A small, soft room: four damped combs and two all-passes (the classic Schroeder layout).
    void Reverb(float mix, float room = 0.8f) {
        // A mix of zero leaves the canvas as it is. The buffer is not lengthened, so echoes past
        // its end are lost; a recipe or song has to leave room for them.
        if (mix <= 0.0f || samples.empty()) return;
        // The delay lengths below are counted in samples at 44100 Hz. Scaling keeps their time the
        // same at other rates: 1557 samples are about 35 ms, and at 22050 Hz they become 778.
        const float scale = static_cast<float>(rate_) / 44100.0f;
        // Unequal lengths keep the echoes of the four combs from falling on the same moments,
        // which would ring like a single metallic note.
        const std::array<int, 4> combLengths{1557, 1617, 1491, 1422};
        const std::array<int, 2> allpassLengths{556, 225};
        std::vector<float> wet(samples.size(), 0.0f);
        for (const int baseLength : combLengths) {
            // At least one sample, so that the modulo below does not divide by zero at very low
            // rates.
            const auto length = static_cast<std::size_t>(std::max(1.0f, static_cast<float>(baseLength) * scale));
            std::vector<float> line(length, 0.0f);
            std::size_t at = 0;
            float damp = 0.0f;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // Reading before the line is overwritten is what makes the delay: this value was
                // stored a full length ago.
                const float out = line[at];
                // A low pass inside the loop, so high tones fade sooner with each round trip, as
                // they do in a real room.
                damp = out * 0.7f + damp * 0.3f;
                // The value of room must stay below 1 or the echo would not die out. At 0.8, ten
                // round trips leave about 11 percent of a low tone, roughly 0.35 s for the longest
                // line shown.
                line[at] = samples[i] + damp * room;
                wet[i] += out * 0.25f;
                at = (at + 1) % length;
            }
        }
        // These run one after the other, the second on the output of the first, whereas the combs
        // all hear the dry sound and are summed. They blur the separate echoes into a smoother
        // tail.
        for (const int baseLength : allpassLengths) {
            const auto length = static_cast<std::size_t>(std::max(1.0f, static_cast<float>(baseLength) * scale));
            std::vector<float> line(length, 0.0f);
            std::size_t at = 0;
            for (float& w : wet) {
                const float delayed = line[at];
                const float out = delayed - w;
                line[at] = w + delayed * 0.5f;
                w = out;
                at = (at + 1) % length;
            }
        }
        // The dry part gives up only half of what the mix adds: at 0.28 it keeps 86 percent and
        // gets 28 percent of the echoes on top, so attacks stay clear.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = samples[i] * (1.0f - mix * 0.5f) + wet[i] * mix;
    }

    /// Folds everything past loopSeconds back onto the start, so the clip loops without a seam.
    void FoldTail(float loopSeconds) {
        const auto loop = static_cast<std::size_t>(loopSeconds * static_cast<float>(rate_));
        // A loop of zero samples would divide by zero below, and one that reaches the end of the
        // buffer has no tail to fold.
        if (loop == 0 || loop >= samples.size()) return;
        // The modulo lets a tail longer than the loop wrap more than once. A 23 s canvas with a 20
        // s loop adds its last 3 s onto its first 3 s.
        for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
        samples.resize(loop);
    }

    /// Scales to the given peak (0 to 1) and converts to 16-bit samples.
    AudioClip ToClip(float peak, int barLength = 0) const {
        AudioClip clip;
        clip.sampleRate = rate_;
        clip.barLength = barLength;
        float loudest = 0.0f;
        // The size of the swing counts, whichever its sign.
        for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
        // If the loudest sample is 1.6 and the peak 0.4, all samples are multiplied by 0.25. A
        // silent canvas gets a gain of 0, since there is nothing to divide by.
        const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
        clip.samples.resize(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
        return clip;
    }

    std::vector<float> samples;

private:
    int rate_;
    // Borrowed. Recipes are handed the same generator, so their random choices and the noise take
    // turns on one sequence.
    Rng* rng_;
};

// --- building blocks shared by the effects and the music ---

void Bell(Canvas& c, float at, float hz, float amp, float decay, float ratio = 2.0f, float index = 1.5f) {
    // The modulated sine carries the strike and fades over five decay times, its modulation twice
    // as fast.
    c.Add({.at = at, .length = decay * 5.0f, .freq = hz, .wave = Wave::Sine, .amp = amp, .attack = 0.002f,
           .decay = decay, .fmRatio = ratio, .fmIndex = index, .fmDecay = decay * 0.5f});
    // An octave above at a quarter of the level, dying twice as fast: it brightens the strike and
    // leaves the ring pure.
    c.Add({.at = at, .length = decay * 3.0f, .freq = hz * 2.0f, .wave = Wave::Sine, .amp = amp * 0.25f,
           .attack = 0.002f, .decay = decay * 0.5f});
}

// The pitch glides over all five decay times, so most of the fall happens while the sound is
// already fading. From 115 to 35 Hz with a decay of 0.18 s, the pitch is still about 91 Hz when
// the level is down to 37 percent.
void Thump(Canvas& c, float at, float fromHz, float toHz, float amp, float decay) {
    c.Add({.at = at, .length = decay * 5.0f, .freq = fromHz, .freqEnd = toHz, .wave = Wave::Sine, .amp = amp,
           .attack = 0.002f, .decay = decay});
}

// A band of noise whose centre sweeps while the level swells and sinks, so it is loudest midway
// through the sweep. Its resonance is below the default, for a wider, airier band.
void Whoosh(Canvas& c, float at, float length, float fromHz, float toHz, float amp) {
    c.Add({.at = at, .length = length, .freq = fromHz, .freqEnd = toHz, .wave = Wave::Noise, .amp = amp,
           .swell = true, .resonance = 1.5f});
}

void Click(Canvas& c, float at, float hz, float amp) {
    c.Add({.at = at, .length = 0.04f, .freq = hz, .wave = Wave::Sine, .amp = amp, .attack = 0.0005f, .decay = 0.006f});
    c.Add({.at = at, .length = 0.02f, .freq = hz * 1.8f, .wave = Wave::Noise, .amp = amp * 0.5f, .attack = 0.0005f,
           .decay = 0.003f});
}

// Scatters short grains of noise between 3000 and 6000 Hz. The grains start within the span, and
// the last may end up to 0.03 s after it. Since rendering a grain also draws numbers, changing one
// grain's length moves the grains after it.
void Crackle(Canvas& c, Rng& rng, float at, float span, int count, float amp) {
    for (int i = 0; i < count; ++i) {
        const float when = at + rng.Unit() * span;
        c.Add({.at = when, .length = 0.03f, .freq = 3000.0f + rng.Unit() * 3000.0f, .wave = Wave::Noise,
               .amp = amp * (0.5f + rng.Unit() * 0.5f), .attack = 0.0005f, .decay = 0.004f, .resonance = 1.2f});
    }
}

// The upward glide of more than an octave is what makes it a bubble's pop and not a beep.
void Pop(Canvas& c, float at, float hz, float amp) {
    c.Add({.at = at, .length = 0.09f, .freq = hz, .freqEnd = hz * 2.2f, .wave = Wave::Sine, .amp = amp,
           .attack = 0.001f, .decay = 0.025f});
}

// --- the sound groups: one recipe each; variation v shifts a recipe slightly ---

using Recipe = std::function<void(Canvas&, Rng&, int variation)>;

// The entries in Recipes() are filled by position, so the order of these fields must not change.
// The ButtonClick entry reads: 0.08 s long, one variation, peak 0.4, no reverb, then its settings
// and its function.
struct GroupRecipe {
    // Length of the whole clip, reverb tail included; voices and echoes past it are cut off.
    float seconds = 0.5f;
    int variations = 1;
    float peak = 0.5f;   // loudness of the clip before the group volume
    float reverb = 0.0f;
    SoundGroupSettings settings;
    Recipe make;
};

// Built on the first call and constant afterwards, so callers may keep references to its entries.
// The transparent comparison allows a lookup by string_view without building a string.
const std::map<std::string, GroupRecipe, std::less<>>& Recipes() {
    static const std::map<std::string, GroupRecipe, std::less<>> recipes = [] {
        std::map<std::string, GroupRecipe, std::less<>> r;
        // Since emplace leaves an existing key alone, the first of two entries with the same name
        // would win.
        auto add = [&r](std::string_view name, GroupRecipe recipe) { r.emplace(std::string(name), std::move(recipe)); };
        namespace G = SoundGroupName;

        add(G::ButtonClick, {0.08f, 1, 0.4f, 0.0f, {0.7f, 2}, [](Canvas& c, Rng&, int) {
                c.Add({.length = 0.06f, .freq = 1700.0f, .freqEnd = 1200.0f, .amp = 0.6f, .attack = 0.001f, .decay = 0.012f});
                c.Add({.length = 0.02f, .freq = 4000.0f, .wave = Wave::Noise, .amp = 0.15f, .attack = 0.0005f, .decay = 0.003f});
            }});
        add(G::ChaChing, {0.9f, 1, 0.45f, 0.25f, {0.8f, 1}, [](Canvas& c, Rng& rng, int) {
                // Two bells a fifth apart (seven semitones), the second ringing longer. The
                // modulator ratio of 3.5 gives overtones that do not line up with the pitch, like
                // struck metal.
                Bell(c, 0.0f, MidiToHz(88), 0.5f, 0.12f, 3.5f, 1.5f);
                Bell(c, 0.08f, MidiToHz(95), 0.5f, 0.2f, 3.5f, 1.5f);
                Crackle(c, rng, 0.0f, 0.15f, 6, 0.08f);
            }});
        add(G::Fail, {0.4f, 1, 0.4f, 0.1f, {0.7f, 1}, [](Canvas& c, Rng&, int) {
                c.Add({.length = 0.13f, .freq = 330.0f, .wave = Wave::Triangle, .amp = 0.5f, .attack = 0.005f, .decay = 0.08f, .lowpass = 1600.0f});
                // Starts just before the first note ends and sags by about a semitone, which makes
                // the refusal sound like a shrug.
                c.Add({.at = 0.12f, .length = 0.24f, .freq = 262.0f, .freqEnd = 247.0f, .wave = Wave::Triangle, .amp = 0.5f, .attack = 0.005f, .decay = 0.1f, .lowpass = 1400.0f});
            }});
        // Short at pitch 1, so even the lowest pitch of a reaction (0.4) stays under a second.
        add(G::ChainSound, {0.26f, 1, 0.5f, 0.2f, {0.9f, 1}, [](Canvas& c, Rng&, int) {
                // A bell with a soft sine a fifth above it. At a pitch of 0.4 the clip of 0.26 s
                // lasts 0.26 / 0.4 = 0.65 s.
                Bell(c, 0.0f, MidiToHz(84), 0.6f, 0.07f, 2.0f, 1.2f);
                c.Add({.length = 0.25f, .freq = MidiToHz(91), .amp = 0.18f, .attack = 0.002f, .decay = 0.05f});
            }});
        add(G::ThreeSame, {0.45f, 3, 0.5f, 0.15f, {0.9f, 3}, [](Canvas& c, Rng& rng, int v) {
                // Variations 0, 1 and 2 start from 320, 360 and 400 Hz. The three pops then climb
                // by a quarter of the base each, 320, 400 and 480 Hz for the first variation, and
                // each is detuned at random by up to 5 percent.
                const float base = 320.0f + 40.0f * static_cast<float>(v);
                for (int i = 0; i < 3; ++i)
                    Pop(c, 0.045f * static_cast<float>(i), base * (1.0f + 0.25f * static_cast<float>(i)) * (0.95f + 0.1f * rng.Unit()), 0.5f);
                Bell(c, 0.02f, MidiToHz(79 + 2 * v), 0.22f, 0.08f, 3.0f, 1.0f);
            }});
        add(G::BallAttached, {0.12f, 3, 0.45f, 0.0f, {0.7f, 4}, [](Canvas& c, Rng&, int v) {
                // Raises all three layers together by 6 percent per variation, so the ratio
                // between them, and so the character of the knock, stays the same.
                const float shift = 1.0f + 0.06f * static_cast<float>(v);
                Click(c, 0.0f, 2300.0f * shift, 0.5f);
                c.Add({.length = 0.06f, .freq = 1050.0f * shift, .amp = 0.35f, .attack = 0.0005f, .decay = 0.012f});
                Click(c, 0.035f, 2600.0f * shift, 0.2f);
            }});
        add(G::CannonFired, {0.28f, 2, 0.45f, 0.0f, {0.6f, 3}, [](Canvas& c, Rng&, int v) {
                Whoosh(c, 0.0f, 0.22f, 2600.0f + 300.0f * static_cast<float>(v), 600.0f, 0.7f);
                Thump(c, 0.0f, 170.0f, 60.0f, 0.5f, 0.035f);
            }});
        add(G::ReloadedWeapon, {0.2f, 1, 0.4f, 0.0f, {0.6f, 2}, [](Canvas& c, Rng&, int) {
                Click(c, 0.0f, 900.0f, 0.6f);
                Click(c, 0.08f, 1350.0f, 0.5f);
            }});
        add(G::BombHitTrack, {1.0f, 2, 0.7f, 0.2f, {1.0f, 2}, [](Canvas& c, Rng&, int v) {
                Thump(c, 0.0f, 115.0f - 10.0f * static_cast<float>(v), 35.0f, 0.9f, 0.18f);
                // A freq of 0 bypasses the band pass: the raw noise is shaped by the low pass
                // alone and gives the full body of the blast. The next voice adds a rumble whose
                // band sinks from 380 to 120 Hz.
                c.Add({.length = 0.9f, .freq = 0.0f, .wave = Wave::Noise, .amp = 0.5f, .attack = 0.002f, .decay = 0.22f, .lowpass = 1100.0f});
                c.Add({.length = 0.9f, .freq = 380.0f, .freqEnd = 120.0f, .wave = Wave::Noise, .amp = 0.4f, .attack = 0.01f, .decay = 0.3f});
            }});
        add(G::BombPowerUpActivated, {0.6f, 1, 0.5f, 0.2f, {0.9f, 1}, [](Canvas& c, Rng&, int) {
                c.Add({.length = 0.5f, .freq = 0.0f, .wave = Wave::Noise, .amp = 0.12f, .swell = true, .highpass = 3000.0f});
                // Notes 60, 64 and 68, two equal steps of four semitones: a chord that sounds
                // unresolved, as if something is about to happen.
                for (int i = 0; i < 3; ++i)
                    c.Add({.at = 0.07f * static_cast<float>(i), .length = 0.35f, .freq = MidiToHz(static_cast<float>(60 + 4 * i)),
                           .wave = Wave::Triangle, .amp = 0.45f, .attack = 0.003f, .decay = 0.09f, .lowpass = 3000.0f});
                Thump(c, 0.0f, 140.0f, 70.0f, 0.4f, 0.05f);
            }});
        add(G::LightiningPowerActivated, {0.7f, 1, 0.5f, 0.25f, {0.9f, 1}, [](Canvas& c, Rng& rng, int) {
                c.Add({.length = 0.5f, .freq = 220.0f, .freqEnd = 880.0f, .wave = Wave::Saw, .amp = 0.35f, .swell = true,
                       .vibratoHz = 30.0f, .vibratoDepth = 0.03f, .lowpass = 2400.0f});
                Crackle(c, rng, 0.1f, 0.4f, 10, 0.12f);
                Bell(c, 0.45f, MidiToHz(93), 0.35f, 0.12f, 2.0f, 1.0f);
            }});
        add(G::LightiningHitTrack, {0.55f, 2, 0.55f, 0.1f, {0.9f, 2}, [](Canvas& c, Rng& rng, int v) {
                Whoosh(c, 0.0f, 0.25f, 5000.0f, 800.0f, 0.6f);
                // The vibrato is so fast (55 Hz) and deep (20 percent) that it is heard as an
                // electric roughness and not as a wobble.
                c.Add({.length = 0.4f, .freq = 110.0f + 15.0f * static_cast<float>(v), .wave = Wave::Square, .amp = 0.35f,
                       .attack = 0.002f, .decay = 0.12f, .vibratoHz = 55.0f, .vibratoDepth = 0.2f, .lowpass = 1800.0f});
                Crackle(c, rng, 0.0f, 0.3f, 14, 0.25f);
            }});
        add(G::PaintPowerUpActivated, {0.55f, 1, 0.5f, 0.2f, {0.9f, 1}, [](Canvas& c, Rng&, int) {
                // Each blip glides up by half its starting pitch, so the first ends at the 600 Hz
                // where the third begins.
                const std::array<float, 4> starts{400.0f, 500.0f, 600.0f, 800.0f};
                for (std::size_t i = 0; i < starts.size(); ++i)
                    c.Add({.at = 0.075f * static_cast<float>(i), .length = 0.12f, .freq = starts[i], .freqEnd = starts[i] * 1.5f,
                           .amp = 0.5f, .attack = 0.004f, .decay = 0.05f});
            }});
        add(G::PaintHitTrack, {0.45f, 2, 0.5f, 0.1f, {0.9f, 2}, [](Canvas& c, Rng&, int v) {
                Whoosh(c, 0.0f, 0.3f, 1800.0f + 200.0f * static_cast<float>(v), 700.0f, 0.55f);
                c.Add({.at = 0.02f, .length = 0.2f, .freq = 700.0f, .freqEnd = 300.0f, .amp = 0.4f, .attack = 0.003f, .decay = 0.07f});
            }});
        add(G::PausePowerUpActivated, {0.9f, 1, 0.5f, 0.25f, {0.9f, 1}, [](Canvas& c, Rng&, int) {
                c.Add({.length = 0.7f, .freq = 880.0f, .freqEnd = 440.0f, .wave = Wave::Triangle, .amp = 0.3f, .swell = true, .lowpass = 2500.0f});
                // High and low clicks alternate every 0.15 s, like the ticking of a clock, under a
                // tone that falls by an octave.
                for (int i = 0; i < 4; ++i) Click(c, 0.15f * static_cast<float>(i), i % 2 == 0 ? 2000.0f : 1500.0f, 0.35f);
                Bell(c, 0.0f, MidiToHz(81), 0.2f, 0.25f, 2.0f, 0.8f);
            }});
        add(G::ReversePowerUpActivated, {0.65f, 1, 0.5f, 0.2f, {0.9f, 1}, [](Canvas& c, Rng&, int) {
                // The attack takes 0.42 s of the 0.5 s and there is no decay, so the noise grows
                // and then stops within the short end fade, like a sound played backwards.
                c.Add({.length = 0.5f, .freq = 500.0f, .freqEnd = 3000.0f, .wave = Wave::Noise, .amp = 0.5f, .attack = 0.42f, .resonance = 1.5f});
                c.Add({.length = 0.55f, .freq = 700.0f, .freqEnd = 300.0f, .wave = Wave::Triangle, .amp = 0.3f, .swell = true, .lowpass = 2000.0f});
            }});
        add(G::LevelWon, {1.9f, 1, 0.55f, 0.3f, {1.0f, 1}, [](Canvas& c, Rng&, int) {
                // A rising C major chord, each note doubled by a bell an octave above. The same
                // four notes then return together at 0.5 s and hold until 1.8 s, just inside the
                // clip's 1.9 s.
                const std::array<float, 4> notes{72, 76, 79, 84};
                for (std::size_t i = 0; i < notes.size(); ++i) {
                    const float at = 0.12f * static_cast<float>(i);
                    c.Add({.at = at, .length = 0.5f, .freq = MidiToHz(notes[i]), .wave = Wave::Saw, .amp = 0.3f, .attack = 0.01f, .decay = 0.2f, .lowpass = 2800.0f});
                    Bell(c, at, MidiToHz(notes[i] + 12), 0.15f, 0.15f);
                }
                for (const float n : {72.0f, 76.0f, 79.0f, 84.0f})
                    c.Add({.at = 0.5f, .length = 1.3f, .freq = MidiToHz(n), .wave = Wave::Saw, .amp = 0.18f, .attack = 0.02f, .decay = 0.5f,
                           .vibratoHz = 5.0f, .vibratoDepth = 0.004f, .lowpass = 2400.0f});
            }});
        add(G::LevelLost, {1.8f, 1, 0.5f, 0.3f, {1.0f, 1}, [](Canvas& c, Rng&, int) {
                // Four notes falling by semitones. The first three last 0.3 s but start 0.28 s
                // apart, so they overlap slightly; the last one is longer, wavers, and sags by
                // another 0.7 of a semitone.
                const std::array<float, 4> notes{67, 66, 65, 64};
                for (std::size_t i = 0; i < notes.size(); ++i) {
                    const bool last = i + 1 == notes.size();
                    c.Add({.at = 0.28f * static_cast<float>(i), .length = last ? 0.9f : 0.3f, .freq = MidiToHz(notes[i]),
                           .freqEnd = last ? MidiToHz(notes[i] - 0.7f) : 0.0f, .wave = Wave::Saw, .amp = 0.4f, .attack = 0.02f,
                           .decay = last ? 0.4f : 0.15f, .vibratoHz = 5.5f, .vibratoDepth = last ? 0.012f : 0.0f, .lowpass = 1300.0f});
                }
            }});
        add(G::BallCloseToEnd, {0.7f, 1, 0.6f, 0.0f, {0.8f, 1}, [](Canvas& c, Rng&, int) {
                // Two low thumps 0.22 s apart, the second softer and a little lower, like one
                // heartbeat.
                Thump(c, 0.0f, 75.0f, 45.0f, 0.9f, 0.07f);
                Thump(c, 0.22f, 70.0f, 42.0f, 0.7f, 0.08f);
            }});
        add(G::KrajStaze, {0.65f, 1, 0.55f, 0.15f, {0.9f, 2}, [](Canvas& c, Rng&, int) {
                c.Add({.length = 0.55f, .freq = 620.0f, .freqEnd = 80.0f, .amp = 0.6f, .attack = 0.005f, .decay = 0.22f});
                Whoosh(c, 0.0f, 0.5f, 1500.0f, 200.0f, 0.3f);
            }});
        add(G::LongRewind, {1.25f, 1, 0.5f, 0.15f, {0.9f, 1}, [](Canvas& c, Rng&, int) {
                Whoosh(c, 0.0f, 1.15f, 300.0f, 2500.0f, 0.6f);
                c.Add({.length = 1.15f, .freq = 110.0f, .freqEnd = 330.0f, .wave = Wave::Saw, .amp = 0.2f, .swell = true,
                       .vibratoHz = 8.0f, .vibratoDepth = 0.02f, .lowpass = 1200.0f});
            }});
        add(G::IceBreak, {0.5f, 3, 0.5f, 0.2f, {0.9f, 3}, [](Canvas& c, Rng& rng, int v) {
                Crackle(c, rng, 0.0f, 0.1f, 9, 0.5f);
                c.Add({.length = 0.15f, .freq = 1200.0f, .wave = Wave::Noise, .amp = 0.4f, .attack = 0.001f, .decay = 0.04f});
                // The higher the partial, the later it starts and the longer it rings (decays of
                // 0.06, 0.09 and 0.12 s), so the splinters outlast the crack. Each variation is 3
                // percent higher.
                const std::array<float, 3> glass{2637.0f, 3520.0f, 4186.0f};
                for (std::size_t i = 0; i < glass.size(); ++i)
                    c.Add({.at = 0.01f * static_cast<float>(i), .length = 0.4f, .freq = glass[i] * (1.0f + 0.03f * static_cast<float>(v)),
                           .amp = 0.12f, .attack = 0.001f, .decay = 0.06f + 0.03f * static_cast<float>(i)});
            }});
        add(G::StarAcquired, {0.9f, 1, 0.5f, 0.3f, {0.9f, 2}, [](Canvas& c, Rng&, int) {
                const std::array<float, 4> notes{79, 83, 86, 91};
                for (std::size_t i = 0; i < notes.size(); ++i) Bell(c, 0.07f * static_cast<float>(i), MidiToHz(notes[i]), 0.4f, 0.12f, 3.0f, 1.2f);
            }});
        add(G::FreezePlayer, {1.0f, 1, 0.5f, 0.3f, {0.9f, 1}, [](Canvas& c, Rng&, int) {
                // Falling bells with a modulator ratio of 1.41. It is far from a whole number, so
                // the overtones clash with the pitch and the bells sound cold and glassy.
                const std::array<float, 5> notes{100, 96, 93, 89, 84};
                for (std::size_t i = 0; i < notes.size(); ++i) Bell(c, 0.06f * static_cast<float>(i), MidiToHz(notes[i]), 0.25f, 0.1f, 1.41f, 1.5f);
                c.Add({.length = 0.8f, .freq = 0.0f, .wave = Wave::Noise, .amp = 0.1f, .swell = true, .highpass = 5000.0f});
                c.Add({.length = 0.7f, .freq = 1200.0f, .freqEnd = 400.0f, .amp = 0.25f, .swell = true});
            }});
        add(G::FiredOnPlayer, {0.3f, 2, 0.45f, 0.1f, {0.8f, 3}, [](Canvas& c, Rng&, int v) {
                c.Add({.length = 0.25f, .freq = 1400.0f + 150.0f * static_cast<float>(v), .freqEnd = 300.0f, .wave = Wave::Square, .amp = 0.45f,
                       .attack = 0.002f, .decay = 0.07f, .lowpass = 3000.0f});
            }});
        add(G::FreezeMineHit, {0.7f, 1, 0.55f, 0.2f, {0.9f, 2}, [](Canvas& c, Rng& rng, int) {
                Crackle(c, rng, 0.0f, 0.12f, 10, 0.4f);
                Thump(c, 0.0f, 120.0f, 50.0f, 0.6f, 0.1f);
                Bell(c, 0.03f, MidiToHz(96), 0.2f, 0.15f, 1.41f, 1.2f);
            }});
        add(G::CannonMoved, {0.35f, 1, 0.45f, 0.0f, {0.7f, 2}, [](Canvas& c, Rng&, int) {
                Whoosh(c, 0.0f, 0.3f, 600.0f, 1800.0f, 0.55f);
                c.Add({.length = 0.3f, .freq = 300.0f, .freqEnd = 500.0f, .amp = 0.15f, .swell = true});
            }});
        add(G::ReachedLeaderboard, {1.4f, 1, 0.55f, 0.3f, {1.0f, 1}, [](Canvas& c, Rng&, int) {
                const std::array<float, 4> notes{84, 88, 91, 96};
                for (std::size_t i = 0; i < notes.size(); ++i) Bell(c, 0.1f * static_cast<float>(i), MidiToHz(notes[i]), 0.4f, 0.18f);
                for (const float n : {60.0f, 64.0f, 67.0f})
                    c.Add({.length = 1.2f, .freq = MidiToHz(n), .wave = Wave::Triangle, .amp = 0.15f, .swell = true, .lowpass = 2000.0f});
            }});
        add(G::BossTookDamage, {0.55f, 2, 0.55f, 0.15f, {0.9f, 2}, [](Canvas& c, Rng&, int v) {
                // A deep modulation (index 3) at a ratio of 1.41 gives a clang that turns into a
                // plain low tone as the modulation fades.
                c.Add({.length = 0.5f, .freq = 220.0f + 20.0f * static_cast<float>(v), .amp = 0.6f, .attack = 0.001f, .decay = 0.15f,
                       .fmRatio = 1.41f, .fmIndex = 3.0f, .fmDecay = 0.08f});
                c.Add({.length = 0.06f, .freq = 2500.0f, .wave = Wave::Noise, .amp = 0.4f, .attack = 0.0005f, .decay = 0.015f});
            }});
        add(G::HitShield, {0.4f, 2, 0.5f, 0.15f, {0.8f, 2}, [](Canvas& c, Rng&, int v) {
                c.Add({.length = 0.35f, .freq = 600.0f + 50.0f * static_cast<float>(v), .amp = 0.5f, .attack = 0.002f, .decay = 0.1f,
                       .vibratoHz = 40.0f, .vibratoDepth = 0.05f});
                c.Add({.length = 0.3f, .freq = 300.0f, .wave = Wave::Square, .amp = 0.2f, .attack = 0.002f, .decay = 0.08f, .lowpass = 1500.0f});
                Bell(c, 0.0f, 1200.0f, 0.2f, 0.08f, 1.5f, 1.0f);
            }});
        add(G::HitWall, {0.22f, 2, 0.5f, 0.05f, {0.8f, 2}, [](Canvas& c, Rng&, int v) {
                Thump(c, 0.0f, 190.0f - 15.0f * static_cast<float>(v), 90.0f, 0.8f, 0.03f);
                c.Add({.length = 0.08f, .freq = 0.0f, .wave = Wave::Noise, .amp = 0.3f, .attack = 0.001f, .decay = 0.02f, .lowpass = 900.0f});
            }});
        add(G::WallTurnedOn, {0.65f, 1, 0.5f, 0.15f, {0.8f, 1}, [](Canvas& c, Rng&, int) {
                // Both voices climb by one octave over the same time and stay two octaves apart,
                // so they are heard as one machine starting up.
                c.Add({.length = 0.6f, .freq = 80.0f, .freqEnd = 160.0f, .wave = Wave::Saw, .amp = 0.5f, .swell = true, .lowpass = 700.0f});
                c.Add({.length = 0.6f, .freq = 320.0f, .freqEnd = 640.0f, .amp = 0.2f, .swell = true});
            }});
        add(G::FrostBombDetonated, {1.1f, 1, 0.7f, 0.3f, {1.0f, 2}, [](Canvas& c, Rng& rng, int) {
                Thump(c, 0.0f, 100.0f, 35.0f, 0.9f, 0.2f);
                c.Add({.length = 1.0f, .freq = 0.0f, .wave = Wave::Noise, .amp = 0.4f, .attack = 0.002f, .decay = 0.28f, .lowpass = 2500.0f});
                Crackle(c, rng, 0.02f, 0.3f, 16, 0.35f);
                const std::array<float, 4> notes{101, 98, 94, 89};
                for (std::size_t i = 0; i < notes.size(); ++i) Bell(c, 0.05f + 0.07f * static_cast<float>(i), MidiToHz(notes[i]), 0.15f, 0.1f, 1.41f, 1.2f);
            }});
        add(G::FrostBeam, {0.75f, 1, 0.45f, 0.2f, {0.8f, 2}, [](Canvas& c, Rng&, int) {
                // This voice and the next wobble at 6 and 7 Hz, so they drift in and out of step
                // and the beam seems alive.
                c.Add({.length = 0.7f, .freq = 220.0f, .wave = Wave::Saw, .amp = 0.3f, .swell = true, .vibratoHz = 6.0f, .vibratoDepth = 0.01f, .lowpass = 1500.0f});
                c.Add({.length = 0.7f, .freq = 880.0f, .amp = 0.2f, .swell = true, .vibratoHz = 7.0f, .vibratoDepth = 0.01f});
                c.Add({.length = 0.7f, .freq = 0.0f, .wave = Wave::Noise, .amp = 0.08f, .swell = true, .highpass = 4000.0f});
            }});
        add(G::TurretTurn, {0.35f, 1, 0.4f, 0.0f, {0.6f, 2}, [](Canvas& c, Rng&, int) {
                c.Add({.length = 0.33f, .freq = 140.0f, .freqEnd = 200.0f, .wave = Wave::Square, .amp = 0.45f, .swell = true,
                       .vibratoHz = 25.0f, .vibratoDepth = 0.05f, .lowpass = 900.0f});
            }});
        // --- danger near the hole ---
        // Two short rising wails a fifth apart, over a low thump: urgent without drowning the pops.
        add(G::DangerWarning, {0.5f, 1, 0.5f, 0.15f, {0.7f, 2}, [](Canvas& c, Rng&, int) {
                Thump(c, 0.0f, 90.0f, 50.0f, 0.6f, 0.08f);
                c.Add({.length = 0.2f, .freq = 440.0f, .freqEnd = 660.0f, .wave = Wave::Saw, .amp = 0.3f, .attack = 0.01f,
                       .decay = 0.08f, .lowpass = 1800.0f});
                // Begins where the first wail ends, in time (0.2 s) and in pitch (660 Hz), so the
                // two are heard as one climb from 440 to 990 Hz.
                c.Add({.at = 0.2f, .length = 0.26f, .freq = 660.0f, .freqEnd = 990.0f, .wave = Wave::Saw, .amp = 0.32f,
                       .attack = 0.01f, .decay = 0.12f, .vibratoHz = 9.0f, .vibratoDepth = 0.01f, .lowpass = 2200.0f});
            }});
        return r;
    }();
    return recipes;
}

// --- music ---

struct Chord {
    int root;                 // midi note of the bass root
    std::array<int, 3> tones;  // midi notes of the pad, around middle C
};

// The songs fill this by position up to style, so the order of the fields matters. The last two
// keep their defaults there and are set by InWorld.
struct Arrangement {
    float bpm;
    std::vector<Chord> bars;
    std::array<int, 5> scale;  // pentatonic scale of the melody, midi notes of one octave
    enum class Style { Calm, Driving, Bright } style;
    Wave pad = Wave::Triangle;  // the pad's voice
    float bellRatio = 2.0f;     // the melody bell's partial: 2 a clear bell, higher glassier
};

// Each world plays the three tunes in its own key and tempo on its own voices: world 1 as written,
// world 2 higher, slower and glassy (sine pad, bright bells), world 3 lower and faster with a warm
// saw pad and soft bells, world 4 a little higher with a hollow square pad.
struct WorldMusic {
    int transpose;  // semitones
    float tempo;    // times the tune's own
    Wave pad;
    float bellRatio;
};

// The first row changes nothing: no transposition, a tempo factor of 1 and the default voices of
// Arrangement.
constexpr std::array<WorldMusic, 4> kWorldMusic{{
    {0, 1.0f, Wave::Triangle, 2.0f},
    {5, 0.92f, Wave::Sine, 3.5f},
    {-2, 1.1f, Wave::Saw, 1.0f},
    {3, 1.04f, Wave::Square, 1.5f},
}};

Arrangement InWorld(Arrangement a, int world) {
    // Worlds outside 1 to 4 take the nearest row, so 0 plays as world 1 and 9 as world 4.
    const WorldMusic& m = kWorldMusic[static_cast<std::size_t>(std::clamp(world, 1, 4) - 1)];
    a.bpm *= m.tempo;
    for (Chord& chord : a.bars) {
        chord.root += m.transpose;
        for (int& tone : chord.tones) tone += m.transpose;
    }
    // The scale has to move by the same amount as the bass and the pad, or the melody would leave
    // the key. In world 2 the normal song's first root goes from 45 to 50 and its tempo from 96 to
    // about 88.3 beats a minute.
    for (int& note : a.scale) note += m.transpose;
    a.pad = m.pad;
    a.bellRatio = m.bellRatio;
    return a;
}

float BeatSeconds(const Arrangement& a) { return 60.0f / a.bpm; }

void Pad(Canvas& c, float at, float length, const Chord& chord, float amp, Wave wave) {
    // Brighter voices are played softer, so every pad sits at the same place in the mix.
    const float level = wave == Wave::Saw ? 0.55f : (wave == Wave::Square ? 0.6f : (wave == Wave::Sine ? 1.3f : 1.0f));
    for (const int tone : chord.tones) {
        const float hz = MidiToHz(static_cast<float>(tone));
        c.Add({.at = at, .length = length, .freq = hz, .wave = wave, .amp = amp * level, .swell = true, .vibratoHz = 4.0f,
               .vibratoDepth = 0.002f, .lowpass = 1800.0f});
        // A sine 0.3 percent sharp of the first voice. At 220 Hz the two drift apart and together
        // about 0.66 times a second, which gives a slow shimmer.
        c.Add({.at = at, .length = length, .freq = hz * 1.003f, .wave = Wave::Sine, .amp = amp * 0.6f, .swell = true});
    }
}

void Bass(Canvas& c, float at, float length, int midi, float amp) {
    const float hz = MidiToHz(static_cast<float>(midi));
    // The triangle's low pass keeps the bass round, and the plain sine below it, which decays more
    // slowly, holds the weight of the note.
    c.Add({.at = at, .length = length, .freq = hz, .wave = Wave::Triangle, .amp = amp, .attack = 0.01f, .decay = length * 0.8f, .lowpass = 900.0f});
    c.Add({.at = at, .length = length, .freq = hz, .wave = Wave::Sine, .amp = amp * 0.7f, .attack = 0.01f, .decay = length});
}

void Pluck(Canvas& c, float at, int midi, float amp, float decay) {
    c.Add({.at = at, .length = decay * 5.0f, .freq = MidiToHz(static_cast<float>(midi)), .wave = Wave::Triangle, .amp = amp,
           .attack = 0.003f, .decay = decay, .lowpass = 3200.0f});
}

void Kick(Canvas& c, float at, float amp) { Thump(c, at, 110.0f, 45.0f, amp, 0.09f); }

// Raw noise above 7000 Hz. Its length is fixed in seconds, not in beats, and the melody depends on
// that (see where RenderSong calls Melody).
void Hat(Canvas& c, float at, float amp) {
    c.Add({.at = at, .length = 0.05f, .freq = 0.0f, .wave = Wave::Noise, .amp = amp, .attack = 0.001f, .decay = 0.012f, .highpass = 7000.0f});
}

void Snare(Canvas& c, float at, float amp) {
    c.Add({.at = at, .length = 0.2f, .freq = 1800.0f, .wave = Wave::Noise, .amp = amp, .attack = 0.001f, .decay = 0.05f, .resonance = 0.8f});
    Thump(c, at, 220.0f, 160.0f, amp * 0.5f, 0.04f);
}

// A melody over the bars: a walk on the pentatonic scale, landing on a chord tone on strong beats
// and on the first chord's root at the end, so the loop closes.
void Melody(Canvas& c, Rng& rng, const Arrangement& a, float amp, int octaveShift) {
    const float beat = BeatSeconds(a);
    std::vector<int> notes;
    // Two octaves of a five-note scale give ten notes, low to high. The walk starts at index 5,
    // the lowest note of the upper octave.
    for (int octave = 0; octave < 2; ++octave)
        for (const int n : a.scale) notes.push_back(n + 12 * (octave + octaveShift));
    int at = static_cast<int>(notes.size()) / 2;
    // Rhythms of one bar in eighths: 1 = a note starts, 0 = it rings on.
    static constexpr std::array<std::array<int, 8>, 4> kRhythms{{
        {1, 0, 1, 0, 1, 1, 1, 0},
        {1, 0, 0, 1, 1, 0, 1, 0},
        {1, 1, 1, 0, 1, 0, 0, 0},
        {1, 0, 1, 1, 0, 1, 1, 0},
    }};
    for (std::size_t bar = 0; bar < a.bars.size(); ++bar) {
        const auto& rhythm = kRhythms[static_cast<std::size_t>(rng.Below(static_cast<int>(kRhythms.size())))];
        for (std::size_t eighth = 0; eighth < rhythm.size(); ++eighth) {
            if (rhythm[eighth] == 0) continue;
            // Moves by at most two places either way, or repeats the note, and stops at the ends
            // of the list.
            at = std::clamp(at + rng.Below(5) - 2, 0, static_cast<int>(notes.size()) - 1);
            int note = notes[static_cast<std::size_t>(at)];
            // Eighths 0 and 4, the first and third beats of the bar.
            const bool strong = eighth % 4 == 0;
            const bool last = bar + 1 == a.bars.size() && eighth >= 6;
            if (strong || last) {
                // Snap to the nearest tone of the bar's chord (or the home root at the very end).
                int best = note;
                // More than any distance that occurs here, so the first candidate is taken as a
                // start.
                int bestDistance = 99;
                const Chord& chord = last ? a.bars.front() : a.bars[bar];
                for (const int tone : chord.tones) {
                    // Tries each chord tone in five octaves. Over the chord 57, 60, 64 a note of
                    // 74 is equally far from 72 and 76; the strict comparison keeps the one found
                    // first, 72.
                    for (int shift = -24; shift <= 24; shift += 12) {
                        const int candidate = tone + shift;
                        if (std::abs(candidate - note) < bestDistance) {
                            bestDistance = std::abs(candidate - note);
                            best = candidate;
                        }
                    }
                }
                // Only the sounding note is snapped. The walk goes on from its own place, so the
                // chords do not pull the line off its course.
                note = best;
            }
            // Counts the eighths until the next note of the bar. In the second rhythm the first
            // note gets 3.
            std::size_t length = 1;
            while (eighth + length < rhythm.size() && rhythm[eighth + length] == 0) ++length;
            // Bars have four beats and an eighth is half a beat: bar 2, eighth 3 at 96 beats a
            // minute falls at (8 + 1.5) x 0.625 = 5.94 s.
            const float when = (static_cast<float>(bar) * 4.0f + static_cast<float>(eighth) * 0.5f) * beat;
            // Longer notes ring longer: three eighths at 96 beats a minute give a decay of about
            // 0.31 s, and Bell sounds for five times that, past the next note and possibly past
            // the loop's end.
            Bell(c, when, MidiToHz(static_cast<float>(note)), amp, 0.12f + 0.1f * static_cast<float>(length) * beat, a.bellRatio, 0.6f);
        }
    }
}

// Renders all the accompaniment first, then the melody, then the reverb, and folds the overhang
// back to make a loop of whole bars.
AudioClip RenderSong(const Arrangement& a, Rng& rng, int rate) {
    const float beat = BeatSeconds(a);
    const float bar = beat * 4.0f;
    const float loop = bar * static_cast<float>(a.bars.size());
    // The extra 3 s hold what still rings after the last bar. At 96 beats a minute a bar is 2.5 s,
    // so eight bars make a 20 s loop on a 23 s canvas.
    Canvas c(loop + 3.0f, rate, rng);
    for (std::size_t i = 0; i < a.bars.size(); ++i) {
        const Chord& chord = a.bars[i];
        const float start = static_cast<float>(i) * bar;
        switch (a.style) {
        case Arrangement::Style::Calm:
            // Starts a tenth of a bar early and ends a tenth late, so neighbouring pads blend
            // while one sinks and the next swells. The overhang of the last bar is folded onto the
            // start.
            Pad(c, start - 0.1f * bar, bar * 1.2f, chord, 0.07f, a.pad);
            Bass(c, start, beat * 1.5f, chord.root, 0.3f);
            Bass(c, start + beat * 2.0f, beat * 1.5f, chord.root, 0.22f);
            // An octave higher on the last eighth, leading into the next bar.
            Bass(c, start + beat * 3.5f, beat * 0.5f, chord.root + 12, 0.15f);
            for (int e = 0; e < 8; ++e)
                Pluck(c, start + static_cast<float>(e) * beat * 0.5f, chord.tones[static_cast<std::size_t>(e % 3)] + 12, 0.07f, 0.12f);
            Kick(c, start, 0.35f);
            Kick(c, start + beat * 2.0f, 0.25f);
            for (int b = 0; b < 4; ++b) Hat(c, start + (static_cast<float>(b) + 0.5f) * beat, 0.05f);
            break;
        case Arrangement::Style::Driving:
            Pad(c, start - 0.05f * bar, bar * 1.1f, chord, 0.06f, a.pad);
            for (int e = 0; e < 8; ++e) Bass(c, start + static_cast<float>(e) * beat * 0.5f, beat * 0.45f, chord.root + (e == 7 ? 12 : 0), 0.26f);
            for (int s = 0; s < 16; ++s) {
                // Runs through the chord tones in the order 0, 2, 1 and lifts every fourth note by
                // an octave. Groups of three against groups of four keep the accent moving over
                // the chord.
                const int tone = chord.tones[static_cast<std::size_t>((s * 2) % 3)] + 12 + (s % 4 == 3 ? 12 : 0);
                Pluck(c, start + static_cast<float>(s) * beat * 0.25f, tone, 0.055f, 0.06f);
            }
            for (int b = 0; b < 4; ++b) {
                Kick(c, start + static_cast<float>(b) * beat, 0.38f);
                Hat(c, start + (static_cast<float>(b) + 0.5f) * beat, 0.07f);
            }
            Snare(c, start + beat, 0.18f);
            Snare(c, start + beat * 3.0f, 0.18f);
            break;
        case Arrangement::Style::Bright:
            Pad(c, start - 0.1f * bar, bar * 1.2f, chord, 0.07f, a.pad);
            Bass(c, start, beat, chord.root, 0.3f);
            // Root, fifth, octave, fifth: a bouncing line that fits major and minor chords alike,
            // since it leaves out the third.
            Bass(c, start + beat * 1.5f, beat * 0.5f, chord.root + 7, 0.2f);
            Bass(c, start + beat * 2.0f, beat, chord.root + 12, 0.25f);
            Bass(c, start + beat * 3.0f, beat, chord.root + 7, 0.2f);
            for (int e = 0; e < 8; ++e) {
                const int tone = chord.tones[static_cast<std::size_t>(e % 3)] + 24;
                Bell(c, start + static_cast<float>(e) * beat * 0.5f, MidiToHz(static_cast<float>(tone)), 0.05f, 0.1f, 3.0f, 0.8f);
            }
            for (int b = 0; b < 4; ++b) {
                Kick(c, start + static_cast<float>(b) * beat, b % 2 == 0 ? 0.35f : 0.25f);
                Hat(c, start + (static_cast<float>(b) + 0.5f) * beat, 0.06f);
            }
            Snare(c, start + beat, 0.12f);
            Snare(c, start + beat * 3.0f, 0.12f);
            break;
        }
    }
    // The hats and snares have already drawn from the generator by now, so changing their number
    // or length gives another tune. Because those lengths are fixed in seconds, each world draws
    // equally many numbers at its own tempo and ends up with the same melody, only transposed.
    Melody(c, rng, a, a.style == Arrangement::Style::Driving ? 0.12f : 0.14f, 0);
    c.Reverb(0.28f, 0.82f);
    // After the reverb, so that the echoes are folded too, and before the scaling, so that the
    // peak is measured with the tail added in.
    c.FoldTail(loop);
    // The bar length is passed on in samples: 2.5 s at 44100 Hz is 110250. The peak lies below
    // those of the effects, which keeps the music under them.
    return c.ToClip(0.32f, static_cast<int>(bar * static_cast<float>(rate)));
}

// A minor for play and tension, C major (its relative) for the win, so every change of playlist
// stays in one family of notes.
Arrangement NormalSong() {
    // Eight bars of A minor harmony. The last chord is E major, which pulls back to the A minor of
    // the first bar and so leads over the loop's join.
    return {96.0f,
            {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
             {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}}},
            {69, 72, 74, 76, 79},
            Arrangement::Style::Calm};
}

Arrangement DramaticSong() {
    // The same scale as the normal song at 132 beats a minute; eight bars last about 14.5 s.
    return {132.0f,
            {{45, {57, 60, 64}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {40, {56, 59, 64}},
             {45, {57, 60, 64}}, {43, {55, 59, 62}}, {41, {57, 60, 65}}, {40, {56, 59, 64}}},
            {69, 72, 74, 76, 79},
            Arrangement::Style::Driving};
}

Arrangement VictorySong() {
    // Four bars of 2 s each, an 8 s loop that begins and ends on C major.
    return {120.0f,
            {{48, {60, 64, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}, {48, {60, 64, 67}}},
            {72, 74, 76, 79, 81},
            Arrangement::Style::Bright};
}

std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a: each group gets its own noise
    for (const char ch : name) {
        // The cast makes a byte above 127 count the same whether char is signed or not. The
        // multiplication overflows on purpose; unsigned arithmetic wraps by definition.
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace

// A rate of zero or less falls back to the default, since the rate is divided by in the rendering.
SoundSynth::SoundSynth(std::uint64_t seed, int sampleRate)
    : seed_(seed), sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate) {}

std::vector<AudioClip> SoundSynth::MakeSoundGroup(std::string_view group) {
    const auto& recipes = Recipes();
    const auto found = recipes.find(group);
    // An unknown name gives an empty list, not an error.
    if (found == recipes.end()) return {};
    const GroupRecipe& recipe = found->second;
    // Seeded by the group's name too, so a group's sound does not change when another is added.
    Rng rng(seed_ ^ NameHash(group));
    std::vector<AudioClip> clips;
    // The generator runs on from one variation to the next, so their noise differs even where a
    // recipe ignores its number. Raising the count leaves the earlier variations as they were.
    for (int v = 0; v < recipe.variations; ++v) {
        Canvas canvas(recipe.seconds, sampleRate_, rng);
        recipe.make(canvas, rng, v);
        canvas.Reverb(recipe.reverb);
        clips.push_back(canvas.ToClip(recipe.peak));
    }
    return clips;
}

std::vector<AudioClip> SoundSynth::MakePlaylist(std::string_view playlist) { return MakePlaylist(playlist, 1); }

// Renders the whole song on each call and returns it as a single clip, or an empty list for an
// unknown name.
std::vector<AudioClip> SoundSynth::MakePlaylist(std::string_view playlist, int world) {
    // The same melody in every world: only the key, the tempo and the voices change.
    Rng rng(seed_ ^ NameHash(playlist));
    if (playlist == SoundGroupName::NormalGamePlayList) return {RenderSong(InWorld(NormalSong(), world), rng, sampleRate_)};
    if (playlist == SoundGroupName::DramaticPlayList) return {RenderSong(InWorld(DramaticSong(), world), rng, sampleRate_)};
    if (playlist == SoundGroupName::VictoryPlayList) return {RenderSong(InWorld(VictorySong(), world), rng, sampleRate_)};
    return {};
}

// Needs no synth, since settings do not depend on the seed. An unknown name gets the default
// settings.
SoundGroupSettings SoundSynth::SettingsOf(std::string_view group) {
    const auto& recipes = Recipes();
    const auto found = recipes.find(group);
    return found == recipes.end() ? SoundGroupSettings{} : found->second.settings;
}

// Renders all the groups before it returns, unlike the library in GameSounds, which makes a group
// when asked.
void SoundSynth::LoadGameSounds(AudioMixer& mixer, std::uint64_t seed) {
    SoundSynth synth(seed);
    for (const std::string_view group : SoundGroupName::kAll)
        mixer.AddSoundGroup(group, synth.MakeSoundGroup(group), SettingsOf(group));
}

// Loads the music as world 1 plays it.
void SoundSynth::LoadGameMusic(AudioMixer& mixer, std::uint64_t seed) {
    SoundSynth synth(seed);
    for (const std::string_view playlist : SoundGroupName::kAllPlaylists)
        mixer.AddPlaylist(playlist, synth.MakePlaylist(playlist));
}

// The order of the two calls does not affect the sound, as each name seeds its own generator.
void SoundSynth::LoadGameAudio(AudioMixer& mixer, std::uint64_t seed) {
    LoadGameSounds(mixer, seed);
    LoadGameMusic(mixer, seed);
}

}  // namespace vortex
