/*
 * Writes two short pieces as the bytes of a MIDI file. A part is a Track that collects events in
 * any order; notes are given in beats and turned into ticks on entry, and Bytes() sorts the events
 * and stores the gaps between them. File() joins the header and the tracks in the order of the
 * vector, with Conductor's tempo track first. Programs and controls belong to a channel, so a part
 * has to use the same channel number in its calls.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace artgen {

namespace {

constexpr int kDivision = 480;  // ticks per quarter note

// At one tick, order 0 marks meta events and note-offs, 1 programs and controls, 2 note-ons. So
// the instrument set at tick 0 precedes the first note, and a repeated pitch is released before it
// sounds again.
struct Event {
    long tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<unsigned char> bytes;
};

class Track {
public:
    void Meta(long tick, unsigned char type, const std::vector<unsigned char>& data) {
        std::vector<unsigned char> b = {0xFF, type};
        AppendLength(b, data.size());
        b.insert(b.end(), data.begin(), data.end());
        events_.push_back({tick, 0, b});
    }
    void Name(const std::string& name) { Meta(0, 0x03, std::vector<unsigned char>(name.begin(), name.end())); }
    void Program(int channel, int program) {
        events_.push_back({0, 1, {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(program)}});
    }
    void Control(long tick, int channel, int control, int value) {
        events_.push_back({tick, 1,
                           {static_cast<unsigned char>(0xB0 | channel), static_cast<unsigned char>(control),
                            static_cast<unsigned char>(value)}});
    }
    // A note by beats (quarter notes).
    void Note(int channel, int pitch, double beat, double beats, int velocity) {
        const long on = std::lround(beat * kDivision);
        // Ends 12 ticks early to leave a gap between repeated notes, yet at least 1 tick after the
        // start: one beat from beat 1 runs from 480 to 948. The velocity is clamped from 1 because
        // MIDI reads a note-on of velocity 0 as a note-off.
        const long off = std::max(on + 1, std::lround((beat + beats) * kDivision) - 12);
        events_.push_back({on, 2,
                           {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(pitch),
                            static_cast<unsigned char>(std::clamp(velocity, 1, 127))}});
        events_.push_back({off, 0,
                           {static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(pitch), 64}});
    }
    // The stable sort keeps the order of entry among events of equal tick and order. Ticks must
    // not be negative, as the gaps are written as unsigned lengths.
    std::vector<unsigned char> Bytes() {
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
        });
        std::vector<unsigned char> body;
        long last = 0;
        for (const Event& e : events_) {
            AppendLength(body, static_cast<std::size_t>(e.tick - last));
            last = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});  // end of track
        std::vector<unsigned char> chunk = {'M', 'T', 'r', 'k'};
        AppendU32(chunk, static_cast<unsigned>(body.size()));
        chunk.insert(chunk.end(), body.begin(), body.end());
        return chunk;
    }
    static void AppendLength(std::vector<unsigned char>& out, std::size_t value) {
        // Variable-length quantity, seven bits a byte, high bit = more.
        unsigned char buffer[5];
        // Groups are collected lowest first and written out in reverse: 480 leaves 0x60, then
        // 0x83, and is stored as 83 60. Zero still gives one byte.
        int n = 0;
        buffer[n++] = static_cast<unsigned char>(value & 0x7F);
        while (value >>= 7) buffer[n++] = static_cast<unsigned char>(0x80 | (value & 0x7F));
        while (n) out.push_back(buffer[--n]);
    }
    static void AppendU32(std::vector<unsigned char>& out, unsigned v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
    }

private:
    std::vector<Event> events_;
};

QByteArray File(std::vector<Track>& tracks) {
    std::vector<unsigned char> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<unsigned char>(tracks.size() >> 8));
    out.push_back(static_cast<unsigned char>(tracks.size()));
    out.push_back(static_cast<unsigned char>(kDivision >> 8));
    out.push_back(static_cast<unsigned char>(kDivision & 0xFF));
    for (Track& t : tracks) {
        const auto bytes = t.Bytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<int>(out.size()));
}

Track Conductor(int bpm, const std::string& title) {
    Track t;
    t.Name(title);
    // Microseconds per quarter note, sent as three bytes: 112 gives 535714, or 08 2C A2. Below 4
    // beats a minute the value would outgrow them, and a bpm of 0 would divide by zero.
    const unsigned tempo = 60000000u / static_cast<unsigned>(bpm);
    t.Meta(0, 0x51, {static_cast<unsigned char>(tempo >> 16), static_cast<unsigned char>(tempo >> 8),
                     static_cast<unsigned char>(tempo)});
    t.Meta(0, 0x58, {4, 2, 24, 8});  // 4/4
    t.Meta(0, 0x59, {0, 0});         // C major
    return t;
}

// Pitches.
enum : int { G3 = 55, A3 = 57, B3 = 59, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71,
             C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81 };

struct Chord {
    double beat;
    double beats;
    std::vector<int> notes;  // from the root up, middle register
    int bass;
};

}  // namespace

QByteArray OpeningMusic() {
    std::vector<Track> tracks;
    tracks.push_back(Conductor(112, "Kestrova - Take-off"));

    // Trumpet melody.
    Track trumpet;
    trumpet.Name("Trumpet");
    trumpet.Program(0, 56);
    trumpet.Control(0, 0, 7, 112);
    trumpet.Control(0, 0, 91, 50);
    const std::vector<std::tuple<int, double>> melody = {
        // Fanfare.
        {G4, 0.5}, {G4, 0.25}, {G4, 0.25}, {C5, 1}, {E5, 1}, {G5, 1},
        {E5, 0.75}, {C5, 0.25}, {G5, 3},
        // Theme.
        {C5, 1}, {D5, 0.5}, {E5, 0.5}, {F5, 1}, {E5, 0.5}, {D5, 0.5},
        {E5, 1.5}, {C5, 0.5}, {G4, 2},
        {A4, 1}, {B4, 0.5}, {C5, 0.5}, {D5, 1}, {C5, 0.5}, {B4, 0.5},
        {C5, 1}, {E5, 1}, {D5, 2},
        {C5, 1}, {D5, 0.5}, {E5, 0.5}, {F5, 1}, {A5, 1},
        {G5, 1.5}, {E5, 0.5}, {C5, 1}, {E5, 1},
        {F5, 1}, {E5, 1}, {D5, 1}, {B4, 1},
        {C5, 4},
    };
    double beat = 0;
    for (const auto& [pitch, length] : melody) {
        // Notes that start on an even beat, the first or third of a bar, are louder: the opening
        // G4 gets 108, the one at 0.5 gets 96.
        const bool strong = std::fmod(beat, 2.0) < 1e-9;
        trumpet.Note(0, pitch, beat, length, strong ? 108 : 96);
        beat += length;
    }
    // The drums stop by this sum, but the chords, the timpani and the last bar at beat 36 are
    // fixed numbers, so a melody of another length needs those changed too.
    const double total = beat;  // 40 beats, ten bars
    // Copies the part, so notes added to it afterwards would be lost.
    tracks.push_back(trumpet);

    const std::vector<Chord> chords = {
        {0, 4, {C4, E4, G4}, 36},   {4, 4, {C4, E4, G4}, 36},   {8, 2, {C4, E4, G4}, 36},
        {10, 2, {C4, F4, A4}, 41},  {12, 4, {C4, E4, G4}, 36},  {16, 2, {C4, F4, A4}, 41},
        {18, 2, {B3, D4, G4}, 43},  {20, 2, {C4, E4, G4}, 36},  {22, 2, {B3, D4, G4}, 43},
        {24, 2, {C4, E4, G4}, 36},  {26, 2, {C4, F4, A4}, 41},  {28, 4, {C4, E4, G4}, 36},
        {32, 1, {C4, F4, A4}, 41},  {33, 1, {C4, E4, G4}, 36},  {34, 2, {B3, D4, F4, G4}, 43},
        {36, 4, {C4, E4, G4, C5}, 36},
    };

    // Horns: the harmony on the beat, in march rhythm.
    Track horns;
    horns.Name("Horns");
    horns.Program(1, 60);
    horns.Control(0, 1, 7, 88);
    horns.Control(0, 1, 91, 60);
    // Strings: sustained chords.
    Track strings;
    strings.Name("Strings");
    strings.Program(2, 48);
    strings.Control(0, 2, 7, 80);
    strings.Control(0, 2, 91, 70);
    // Basses: root and fifth on the beats.
    Track bass;
    bass.Name("Basses");
    bass.Program(4, 43);
    bass.Control(0, 4, 7, 100);
    for (const Chord& c : chords) {
        for (int n : c.notes) strings.Note(2, n, c.beat, c.beats, 70);
        for (double b = c.beat; b < c.beat + c.beats - 1e-9; b += 1.0) {
            // The chord at beat 36 is struck once and held: the bass for its 4 beats, the horns
            // for 3.5 from 36.5, both up to beat 40. The break skips beats 37 to 39.
            const bool last = c.beat >= 36;
            if (last && b > c.beat) break;
            // Horns sound half a beat after the bass, an octave below the listed notes.
            for (int n : c.notes) horns.Note(1, n - 12, b + 0.5, last ? c.beats - 0.5 : 0.45, 74);
            // Even beats take the root and odd beats the fifth above, by position in the piece,
            // not in the chord: the chord at beat 8 plays 36 then 43, and the one-beat chord at 33
            // plays just 43.
            const bool onRoot = std::fmod(b, 2.0) < 1e-9;
            bass.Note(4, onRoot ? c.bass : c.bass + 7, b, last ? c.beats : 0.9, 96);
        }
    }
    tracks.push_back(horns);
    tracks.push_back(strings);
    tracks.push_back(bass);

    // Timpani on the downbeats, a roll into the last chord.
    Track timpani;
    timpani.Name("Timpani");
    timpani.Program(3, 47);
    timpani.Control(0, 3, 7, 100);
    for (int bar = 0; bar < 9; ++bar) timpani.Note(3, bar % 2 ? 43 : 48, bar * 4.0, 1, 100);
    // Sixteen strokes of an eighth of a beat fill beats 34 to 36, their velocity rising from 60 to
    // 105.
    for (int i = 0; i < 16; ++i) timpani.Note(3, 43, 34 + i * 0.125, 0.125, 60 + i * 3);
    timpani.Note(3, 48, 36, 3, 120);
    tracks.push_back(timpani);

    // Drums: a march on the snare, bass drum on one and three, crashes.
    Track drums;
    drums.Name("Drums");
    // Channel 9 is General MIDI's percussion channel, where the pitch selects the drum, so no
    // program is set.
    drums.Control(0, 9, 7, 90);
    for (double b = 0; b < total - 4 - 1e-9; b += 0.5) {
        const bool accent = std::fmod(b, 1.0) < 1e-9;
        drums.Note(9, 38, b, 0.25, accent ? 92 : 62);
        if (std::fmod(b, 2.0) < 1e-9) drums.Note(9, 36, b, 0.5, 100);
    }
    for (double at : {0.0, 8.0, 24.0, 36.0}) drums.Note(9, 49, at, 2, 100);
    drums.Note(9, 36, 36, 1, 120);
    tracks.push_back(drums);
    return File(tracks);
}

QByteArray ClosingMusic() {
    std::vector<Track> tracks;
    tracks.push_back(Conductor(76, "Kestrova - Homeward"));

    Track horn;
    horn.Name("Horn");
    horn.Program(0, 60);
    horn.Control(0, 0, 7, 110);
    horn.Control(0, 0, 91, 80);
    // Adds up to 7 beats, which the chords below have to fill as well.
    const std::vector<std::tuple<int, double>> melody = {{G4, 1}, {E4, 0.5}, {F4, 0.5}, {D4, 1}, {G4, 1}, {C4, 3}};
    double beat = 0;
    for (const auto& [pitch, length] : melody) {
        horn.Note(0, pitch, beat, length, 96);
        beat += length;
    }
    tracks.push_back(horn);

    Track strings;
    strings.Name("Strings");
    strings.Program(1, 48);
    strings.Control(0, 1, 7, 84);
    strings.Control(0, 1, 91, 90);
    const std::vector<Chord> chords = {
        {0, 1, {C4, E4, G4}, 36}, {1, 1, {A3, C4, E4}, 45}, {2, 1, {A3, C4, F4}, 41},
        {3, 1, {B3, D4, G4}, 43}, {4, 3, {C4, E4, G4}, 36},
    };
    Track harp;
    harp.Name("Harp");
    harp.Program(2, 46);
    harp.Control(0, 2, 7, 90);
    for (const Chord& c : chords) {
        for (int n : c.notes) strings.Note(1, n - 12, c.beat, c.beats, 72);
        strings.Note(1, c.bass, c.beat, c.beats, 80);
    }
    // The harp spreads the last chord upwards.
    const std::vector<int> spread = {C4, E4, G4, C5, E5, G5};
    // Each note starts 0.17 beats after the one before and is shorter by as much, so they end
    // together at beat 7: the sixth starts at 4.85 and lasts 2.15.
    for (std::size_t i = 0; i < spread.size(); ++i) harp.Note(2, spread[i], 4 + i * 0.17, 3 - i * 0.17, 70);
    tracks.push_back(strings);
    tracks.push_back(harp);
    return File(tracks);
}

}  // namespace artgen
