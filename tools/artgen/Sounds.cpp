/*
 * Synthesises two sound effects sample by sample and returns each as a complete WAV file in
 * memory. Both sum decaying layers of filtered noise and a sine of falling pitch, saturate the sum
 * with tanh and fade the tail. Wav then rescales the buffer to the requested peak, so the layer
 * gains set balance and saturation, not final loudness.
 */
#include "Sounds.h"

#include "ArtKit.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

constexpr int kRate = 44100;

QByteArray Wav(const std::vector<double>& samples, double peak) {
    // The tiny floor keeps the division below finite when the buffer is empty or silent.
    double top = 1e-9;
    for (double s : samples) top = std::max(top, std::abs(s));
    const double gain = peak / top;
    QByteArray data;
    data.resize(static_cast<int>(samples.size() * 2));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The loudest sample lands on peak: 0.89 gives 0.89 * 32767, rounded to 29163.
        const auto v = static_cast<qint16>(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767));
        qToLittleEndian(v, data.data() + 2 * i);
    }
    QByteArray out;
    auto u32 = [&out](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    auto u16 = [&out](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    out.append("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 8 for "WAVEfmt ", 4 + 16 for the format
    // chunk and 8 for the data header make 36.
    u32(36 + data.size());
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1);          // PCM
    u16(1);          // mono
    u32(kRate);
    u32(kRate * 2);  // bytes per second
    u16(2);          // block align
    u16(16);         // bits
    out.append("data", 4);
    u32(data.size());
    out.append(data);
    return out;
}

// One-pole low-pass.
class LowPass {
public:
    explicit LowPass(double cutoff) : a_(1.0 - std::exp(-2.0 * M_PI * cutoff / kRate)) {}
    // Each call advances the filter state, so a filter must be called exactly once per sample, in
    // time order.
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0.0;
};

}  // namespace

QByteArray HeadHitCue() {
    // A crack, a roaring burst and a falling boom, gently saturated.
    const int n = static_cast<int>(kRate * 1.1);
    std::vector<double> out(n);
    Rng rng(1111);
    LowPass roar(1800), rumble(260), crackTone(7000);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double noise = rng.Range(-1.0, 1.0);
        const double attack = std::min(1.0, t / 0.0015);
        // Subtracting the low-passed noise leaves the part above roughly 7 kHz.
        const double crack = (noise - crackTone(noise)) * std::exp(-t / 0.018) * 1.4;
        const double burst = roar(noise) * std::exp(-t / 0.16) * 2.6;
        const double low = rumble(noise) * std::exp(-t / 0.45) * 5.0;
        const double freq = 38.0 + 70.0 * std::exp(-t / 0.12);
        // Phase is accumulated because freq changes with each sample, gliding from 108 Hz towards
        // 38; sin(2 * pi * freq * t) would bend the pitch wrongly.
        phase += 2 * M_PI * freq / kRate;
        const double boom = std::sin(phase) * std::exp(-t / 0.32) * 0.9;
        const double mix = attack * (crack + burst + low + boom);
        out[i] = std::tanh(mix * 1.6);
    }
    // Fade the last 40 ms to silence.
    const int fade = kRate / 25;
    for (int i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<double>(i) / fade;
    return Wav(out, 0.89);
}

QByteArray BodyHitCue() {
    // A short, muffled knock: a low falling tone and a little soft noise.
    const int n = static_cast<int>(kRate * 0.42);
    std::vector<double> out(n);
    Rng rng(2222);
    LowPass muffle(600), body(160);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.003);
        const double freq = 62.0 + 95.0 * std::exp(-t / 0.05);
        phase += 2 * M_PI * freq / kRate;
        const double tone = std::sin(phase) * std::exp(-t / 0.11);
        const double noise = rng.Range(-1.0, 1.0);
        const double knock = muffle(noise) * std::exp(-t / 0.025) * 1.8;
        const double thump = body(noise) * std::exp(-t / 0.09) * 3.0;
        out[i] = std::tanh(attack * (tone + knock + thump) * 1.2);
    }
    const int fade = kRate / 50;
    // Runs backwards from the end, so i = 0 silences the very last sample; 44100 / 50 is 882
    // samples, or 20 ms.
    for (int i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<double>(i) / fade;
    return Wav(out, 0.63);
}

}  // namespace artgen
