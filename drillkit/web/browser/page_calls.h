#pragma once
// The calls from the program into the page that holds it (web/page/tutors.js): the canvas,
// the keys the page has queued, Web Audio, the time, and the school server's answers for the
// launcher. The page never calls into the
// program: it only queues keys and wakes a waiting program, so that no key event can run
// program code while the program is suspended in a wait.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/palette.h"

namespace drillkit::page {

// Shows the 64000 colour numbers on the canvas in the palette.
void show_screen(std::span<const std::uint8_t> pixels, const Palette& palette);
// The browser's name of the next key pressed (KeyboardEvent.key), "" when none is queued.
std::string take_key_name();
// Sleeps, yielding to the browser, until a key is queued; at once when one is.
void sleep_until_key();
// Sleeps, yielding to the browser, for about `length_ms` (a timer may end it a little early
// or late: the caller sleeps again to its deadline).
void sleep_ms(double length_ms);
// Before either sleep the page saves the class folder to the browser's storage if one of its
// files changed, so that a record is kept by the wait that follows it.
// Offers the keys (by the browser's names of their presses) on the page's screen to tap.
void offer_keys(const std::vector<std::string>& key_names);
// Reads the text (UTF-8) aloud while the page's read-aloud is on; whether it is.
bool say(std::string_view text);
// Milliseconds of a steady clock (not the time of day).
double steady_ms();
// Seconds since local midnight.
double time_of_day_s();
// The audio output's sample rate; 0 when the page has no sound.
int sample_rate();
// Plays the samples (mono, full scale at 32767) at once over what sounds, or queued behind
// the tunes still to sound.
enum class SoundStart { at_once, after_queued };
void play_samples(std::span<const std::int16_t> samples, SoundStart start);

// The school server that the page's device has joined (web/page/school_server.js). The page
// makes every call to the server itself, sending this browser's answer lines from its own
// queue, and hands the program only the answers: nothing when the device has joined no class
// or no answer came within a few seconds, which the page then says in its console.
struct SchoolAnswer {
  long status = 0;   // the HTTP status
  std::string body;  // JSON
};
// Whether the page holding the program asks the school server for it (no page does under
// node, where a program with a school server setting calls the server itself).
bool answers_for_school_server();
// The class's list (GET /api/v1/roster).
std::optional<SchoolAnswer> school_roster();
// A student's class record (POST /api/v1/progress with the request), asked once every answer
// line of this browser has been saved and has reached the server.
std::optional<SchoolAnswer> school_progress(const std::string& request);

}  // namespace drillkit::page
