// The HandOver record as one JSON object, for --dump-handover.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "drillkit/handover_file.h"
#include "drillkit/screen_text.h"

namespace drillkit {
namespace {

using Json = nlohmann::ordered_json;

// Each string goes from code page 437 to UTF-8 because dump() throws on text that is not valid
// UTF-8. N is taken from the argument, so one template serves lists of different lengths; empty
// entries stay, and with them the positions.
template <std::size_t N>
Json texts_json(const std::array<std::string, N>& list) {
  Json array = Json::array();
  for (const std::string& text : list) array.push_back(cp437_to_utf8(text));
  return array;
}

// The whole room, zeros after the picture's words.
Json picture_json(const StoredPicture& picture, std::size_t room) {
  Json array = Json::array();
  // The larger size counts, so a picture longer than its room is written whole instead of being
  // cut. A picture of 3 words in a room of 5 gives its 3 words, then 0, 0.
  const std::size_t count = std::max(room, picture.size());
  for (std::size_t i = 0; i < count; ++i) array.push_back(i < picture.size() ? picture[i] : 0);
  return array;
}

Json scores_json(const ScoreTable& table) {
  Json programs = Json::array();
  for (const auto& program : table) {
    Json levels = Json::array();
    for (const auto& level : program) levels.push_back(Json(level));
    programs.push_back(std::move(levels));
  }
  return programs;
}

}  // namespace

// ordered_json keeps the keys in the order they are set here, where plain nlohmann::json would
// sort them by name. dump() without an indent puts the whole object on one line.
std::string handover_json(const HandOver& record) {
  Json json = Json::object();
  json["first_name"] = cp437_to_utf8(record.first_name);
  json["last_name"] = cp437_to_utf8(record.last_name);
  json["option_names"] = texts_json(record.option_names);
  json["choice_labels"] = texts_json(record.choice_labels);
  json["praise_words"] = texts_json(record.praise_words);
  json["next_step_names"] = texts_json(record.next_step_names);
  json["frame_picture"] = picture_json(record.frame_picture, frame_picture_room);
  json["prompt_picture"] = picture_json(record.prompt_picture, prompt_picture_room);
  json["title_picture"] = picture_json(record.title_picture, title_picture_room);
  json["results_picture"] = picture_json(record.results_picture, results_picture_room);
  json["score_table"] = scores_json(record.score_table);
  return json.dump();
}

}  // namespace drillkit
