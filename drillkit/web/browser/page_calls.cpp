/*
 * Carries the program's calls to the page's Module.drillPage object and its answers back. The
 * EM_JS bodies are JavaScript that reads the program's memory by address; the functions below them
 * turn C++ values into plain pointers and numbers and the results back again. The EM_ASYNC_JS ones
 * suspend the program until the page's promise settles, which lets the browser deliver keys and
 * timers meanwhile.
 */
#include "page_calls.h"

#include <emscripten.h>

#include <array>
#include <cstdlib>

namespace drillkit::page {
namespace {

// clang-format off
EM_JS(void, js_show_screen, (const std::uint8_t* pixels, const std::uint8_t* palette), {
  Module.drillPage.showScreen(HEAPU8.subarray(pixels, pixels + 64000),
                              HEAPU8.subarray(palette, palette + 12));
});

// Returns 0 and leaves the buffer alone when no key is queued. Otherwise stringToUTF8 writes at
// most size bytes, the closing zero included, and cuts a longer name.
EM_JS(int, js_take_key_name, (char* buffer, int size), {
  const name = Module.drillPage.takeKey();
  if (name === undefined) return 0;
  stringToUTF8(name, buffer, size);
  return 1;
});

EM_ASYNC_JS(void, js_sleep_until_key, (), {
  await Module.drillPage.keyQueued();
});

EM_ASYNC_JS(void, js_sleep_ms, (double length_ms), {
  await Module.drillPage.sleep(length_ms);
});

// An empty text needs its own case: splitting it would give a list with one empty name instead of
// no names.
EM_JS(void, js_offer_keys, (const char* names), {
  const text = UTF8ToString(names);
  Module.drillPage.offerKeys(text === "" ? [] : text.split("\n"));
});

EM_JS(int, js_say, (const char* text), {
  return Module.drillPage.say(UTF8ToString(text)) ? 1 : 0;
});

EM_JS(double, js_time_of_day_s, (), {
  return Module.drillPage.timeOfDaySeconds();
});

EM_JS(int, js_sample_rate, (), {
  return Module.drillPage.sampleRate();
});

// HEAP16 counts in 16-bit units, so the byte address is halved: address 1000 is index 500. The
// subarray is a view of the caller's samples, not a copy.
EM_JS(void, js_play_samples, (const std::int16_t* samples, int count, int at_once), {
  Module.drillPage.playSamples(HEAP16.subarray(samples >> 1, (samples >> 1) + count), at_once !== 0);
});
// Also answers 0 when there is no drillPage object at all. Only schoolProgress is looked for, not
// schoolRoster.
EM_JS(int, js_answers_for_school_server, (), {
  return Module.drillPage && typeof Module.drillPage.schoolProgress === "function" ? 1 : 0;
});

// The body of the page's answer in memory that the caller frees, its status in `status`; null
// when there is none.
EM_ASYNC_JS(char*, js_school_answer, (int progress, const char* request, int* status), {
  let answer = null;
  try {
    answer = await (progress !== 0 ? Module.drillPage.schoolProgress(UTF8ToString(request))
                                   : Module.drillPage.schoolRoster());
  } catch (error) {
    // A failed request is logged and leaves answer null, so the caller sees the same as for no
    // answer.
    console.warn("The school server's answer for the launcher:", error);
  }
  if (!answer) return 0;
  HEAP32[status >> 2] = answer.status;
  const size = lengthBytesUTF8(answer.body) + 1;
  const body = _malloc(size);
  stringToUTF8(answer.body, body, size);
  return body;
});
// clang-format on

std::optional<SchoolAnswer> school_answer(bool progress, const std::string& request) {
  // Written by the JavaScript after its wait; this frame stays in place while the program is
  // suspended.
  int status = 0;
  char* body = js_school_answer(progress ? 1 : 0, request.c_str(), &status);
  // An answer with an empty body is not null: it comes as one zero byte and is still returned with
  // its status.
  if (body == nullptr) return std::nullopt;
  SchoolAnswer answer{status, body};
  // The block came from the C allocator through _malloc, so free is its match.
  std::free(body);
  return answer;
}

}  // namespace

// The page reads 64000 pixels whatever the span's length, so the span must hold at least that
// many.
void show_screen(std::span<const std::uint8_t> pixels, const Palette& palette) {
  // Three bytes for each of four colours: component 1 of colour 2 is at 3 * 2 + 1 = 7.
  std::array<std::uint8_t, 12> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    for (std::size_t c = 0; c < 3; ++c) colours[3 * i + c] = palette[i][c];
  js_show_screen(pixels.data(), colours.data());
}

std::string take_key_name() {
  // A key name is one character or a word such as "ArrowLeft": far below this.
  std::array<char, 64> buffer{};
  if (js_take_key_name(buffer.data(), static_cast<int>(buffer.size())) == 0) return {};
  return buffer.data();
}

void sleep_until_key() {
  js_sleep_until_key();
}

void sleep_ms(double length_ms) {
  js_sleep_ms(length_ms);
}

// An empty list joins to an empty text, which takes back the keys offered before.
void offer_keys(const std::vector<std::string>& key_names) {
  // One name a line: no key's name holds a line end.
  std::string joined;
  for (const std::string& name : key_names) {
    if (!joined.empty()) joined += '\n';
    joined += name;
  }
  js_offer_keys(joined.c_str());
}

bool say(std::string_view text) {
  // A string_view need not end in a zero, so the text is copied into a string that lasts until the
  // call returns.
  return js_say(std::string(text).c_str()) != 0;
}

// A clock that does not jump when the time of day is set, so it suits deadlines; time_of_day_s
// does not.
double steady_ms() {
  return emscripten_get_now();
}

double time_of_day_s() {
  return js_time_of_day_s();
}

int sample_rate() {
  return js_sample_rate();
}

void play_samples(std::span<const std::int16_t> samples, SoundStart start) {
  if (samples.empty()) return;
  js_play_samples(samples.data(), static_cast<int>(samples.size()),
                  start == SoundStart::at_once ? 1 : 0);
}

bool answers_for_school_server() {
  return js_answers_for_school_server() != 0;
}

// The roster call takes no request, so the empty string is never read.
std::optional<SchoolAnswer> school_roster() {
  return school_answer(false, "");
}

std::optional<SchoolAnswer> school_progress(const std::string& request) {
  return school_answer(true, request);
}

}  // namespace drillkit::page
