#include "formats/podcast_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_count.h"
#include "formats/chapter_titles.h"
#include "formats/decimal_seconds.h"

namespace chapmark::formats {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kChaptersKey = "chapters";
constexpr std::string_view kStartKey = "startTime";
constexpr std::string_view kEndKey = "endTime";
constexpr std::string_view kTitleKey = "title";

// Where the values a walk looks at stand: the keys of the top object, the elements of its array
// "chapters", and the keys of a chapter. Every value below them belongs to a key passed over.
constexpr std::size_t kTopDepth = 1;
constexpr std::size_t kArrayDepth = 2;
constexpr std::size_t kChapterDepth = 3;

// What a walk through a file is for: its chapters, or whether it bears the signs of the format.
enum class Purpose : std::uint8_t { kRead, kRecognize };

// What a value is, as far as a walk asks.
enum class Shape : std::uint8_t { kObject, kArray, kNull, kNumber, kString, kOther };

// The events of nlohmann-json's SAX parser through a chapter file. Reading, it collects the
// chapters and raises at the first thing a chapter file cannot hold; recognising, it stops at
// the first sign either way, and checks no value of a chapter.
class ChapterFileWalk final : public nlohmann::json_sax<Json> {
 public:
  ChapterFileWalk(std::string_view text, Purpose purpose) : text_(text), purpose_(purpose) {}

  // Walks the whole text, or up to where its purpose is met.
  void Walk() { Json::sax_parse(text_.data(), text_.data() + text_.size(), this); }

  ChapterList TakeList() { return std::move(list_); }
  bool Recognized() const { return recognized_; }

  bool null() override { return Scalar(Shape::kNull, {}); }
  bool boolean(bool /*value*/) override { return Scalar(Shape::kOther, {}); }
  bool number_integer(number_integer_t value) override {
    return Scalar(Shape::kNumber, std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Scalar(Shape::kNumber, std::to_string(value));
  }
  // The number's text as the lexer read it, with the decimal point of the C library's numeric
  // locale, which the program leaves at "C": ".".
  bool number_float(number_float_t /*value*/, const string_t& text) override {
    return Scalar(Shape::kNumber, text);
  }
  bool string(string_t& value) override { return Scalar(Shape::kString, value); }
  bool binary(binary_t& /*value*/) override { return Scalar(Shape::kOther, {}); }
  bool start_object(std::size_t /*elements*/) override { return Open(Shape::kObject); }
  bool start_array(std::size_t /*elements*/) override { return Open(Shape::kArray); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    if (depth_ == kTopDepth) {
      topKey_ = name;
    } else if (InChapter()) {
      chapterKey_ = name;
      if (purpose_ == Purpose::kRecognize && name == kStartKey) {
        return Recognize();
      }
    }
    return true;
  }

  // `position` counts the bytes read up to the one that failed, past the end when the text
  // broke off; `lastRead` is what the lexer read of the token there.
  bool parse_error(std::size_t position, const std::string& lastRead,
                   const nlohmann::detail::exception& /*error*/) override {
    if (purpose_ == Purpose::kRecognize) {
      return false;
    }
    const std::string_view before = text_.substr(0, position - 1);
    const std::string line = std::to_string(std::count(before.begin(), before.end(), '\n') + 1);
    if (position > text_.size()) {
      RaiseInvalidInput(
          language::Message("Die JSON-Datei bricht in Zeile %s ab, ehe ihr Wert vollst\xE4ndig ist",
                            {language::Words(line)}));
    }
    RaiseInvalidInput(
        language::Message("Die JSON-Datei ist in Zeile %s, Byte %s, nicht lesbar: '%s'",
                          {language::Words(line), language::Words(std::to_string(position)),
                           language::User(lastRead)}));
  }

 private:
  bool InChapter() const { return depth_ == kChapterDepth && inChapters_; }

  // "Kapitel <n>", the chapter the walk is in or at.
  std::string ChapterNow() const { return ChapterName(list_.chapters.size() + 1); }

  // Stops a recognising walk, for the text is no chapter file; a reading walk raises the
  // message that `message` makes.
  template <typename MakeMessage>
  bool Refuse(MakeMessage message) const {
    if (purpose_ == Purpose::kRecognize) {
      return false;
    }
    RaiseInvalidInput(message());
  }

  bool RefuseNoChapters() const {
    return Refuse([] {
      return language::Message(
          "Die JSON-Datei ist kein Objekt mit dem Schl\xFCssel \"chapters\", der Liste der "
          "Kapitel",
          {});
    });
  }

  bool Recognize() {
    recognized_ = true;
    return false;
  }

  // Whether a value of `shape` may stand where the walk is: the file is an object, its
  // "chapters" an array, their elements objects.
  bool Placed(Shape shape) const {
    if (depth_ == 0 || (depth_ == kTopDepth && topKey_ == kChaptersKey)) {
      return shape == (depth_ == 0 ? Shape::kObject : Shape::kArray) || RefuseNoChapters();
    }
    if (depth_ == kArrayDepth && inChapters_ && shape != Shape::kObject) {
      return Refuse([this] {
        return language::Message("%s der JSON-Datei ist kein Objekt",
                                 {language::Words(ChapterNow())});
      });
    }
    return true;
  }

  bool Scalar(Shape shape, std::string_view text) {
    return InChapter() ? Field(shape, text) : Placed(shape);
  }

  // Takes the value of the key of the chapter the walk is in.
  bool Field(Shape shape, std::string_view text) {
    if (purpose_ == Purpose::kRecognize) {
      return true;
    }
    if (chapterKey_ == kTitleKey) {
      if (shape != Shape::kString && shape != Shape::kNull) {
        RaiseInvalidInput(language::Message("%s der JSON-Datei: \"title\" ist kein Text",
                                            {language::Words(ChapterNow())}));
      }
      title_ = text;
    } else if (chapterKey_ == kEndKey && shape == Shape::kNull) {
      end_.reset();
    } else if (chapterKey_ == kStartKey || chapterKey_ == kEndKey) {
      const std::optional<Ticks> time =
          shape == Shape::kNumber ? DecimalSecondsToTicks(text) : std::nullopt;
      if (!time || *time < 0) {
        RaiseInvalidInput(
            language::Message("%s der JSON-Datei: \"%s\" ist keine Zahl von Sekunden ab 0",
                              {language::Words(ChapterNow()), language::Words(chapterKey_)}));
      }
      (chapterKey_ == kStartKey ? start_ : end_) = time;
    }
    return true;
  }

  bool Open(Shape shape) {
    if (InChapter()) {
      Field(Shape::kOther, {});
    } else if (!Placed(shape)) {
      return false;
    } else if (depth_ == kTopDepth && topKey_ == kChaptersKey) {
      // A second array "chapters" stands for the first, as in JavaScript.
      inChapters_ = true;
      list_.chapters.clear();
    } else if (depth_ == kArrayDepth && inChapters_) {
      start_.reset();
      end_.reset();
      title_.clear();
    }
    ++depth_;
    return true;
  }

  bool Close() {
    --depth_;
    if (depth_ == kArrayDepth && inChapters_) {
      return EndChapter();
    }
    if (depth_ == kTopDepth && inChapters_) {
      inChapters_ = false;
      chaptersSeen_ = true;
      return purpose_ == Purpose::kRead || Recognize();
    }
    if (depth_ == 0 && !chaptersSeen_) {
      return RefuseNoChapters();
    }
    return true;
  }

  bool EndChapter() {
    if (!start_) {
      return Refuse([this] {
        return language::Message("%s der JSON-Datei hat keinen Schl\xFCssel \"startTime\"",
                                 {language::Words(ChapterNow())});
      });
    }
    if (end_ && *end_ < *start_) {
      RaiseInvalidInput(language::Message(
          "%s der JSON-Datei endet vor seinem Anfang: \"endTime\" liegt vor \"startTime\"",
          {language::Words(ChapterNow())}));
    }
    // Checked as they come: a line of JSON can hold millions of chapters.
    RequireFewEnoughChapters(list_.chapters.size() + 1);
    list_.chapters.push_back(
        {.start = *start_, .end = end_, .title = std::move(title_), .colour = {}, .note = {}});
    return true;
  }

  std::string_view text_;
  Purpose purpose_;
  std::size_t depth_ = 0;
  std::string topKey_;
  std::string chapterKey_;
  bool inChapters_ = false;
  bool chaptersSeen_ = false;
  bool recognized_ = false;
  std::optional<Ticks> start_;
  std::optional<Ticks> end_;
  std::string title_;
  ChapterList list_;
};

// `text` as a JSON string: UTF-8 as it is, quotes, backslashes and control bytes escaped.
std::string JsonString(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

ChapterList ReadPodcastList(std::string_view text, FrameRate /*rate*/) {
  ChapterFileWalk walk(text, Purpose::kRead);
  walk.Walk();
  return walk.TakeList();
}

bool LooksLikePodcastList(std::string_view text) {
  ChapterFileWalk walk(text, Purpose::kRecognize);
  walk.Walk();
  return walk.Recognized();
}

std::string WritePodcastList(const ChapterList& list, FrameRate /*rate*/) {
  std::string json = "{\n  \"version\": \"1.2.0\",\n  \"chapters\": [";
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    const Chapter& chapter = list.chapters[index];
    const bool last = index + 1 == list.chapters.size();
    json.append(index == 0 ? "\n" : ",\n")
        .append("    {\"startTime\": ")
        .append(TicksToDecimalSeconds(chapter.start))
        .append(", \"title\": ")
        .append(JsonString(WrittenTitle(list, index)));
    if (chapter.end || (last && list.length)) {
      json.append(", \"endTime\": ")
          .append(TicksToDecimalSeconds(chapter.end.value_or(list.length.value_or(0))));
    }
    json += '}';
  }
  json += list.chapters.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return json;
}

}  // namespace chapmark::formats
