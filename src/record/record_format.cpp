// Writing and reading the record's lines. A line is its kind and then
// key=value fields, separated by single spaces; fields a kind does not know
// are passed over, so a later tool may add some within the same version.
#include "record/record_format.h"

#include <charconv>

namespace {

// Turns each RecordEvent into one text line and back. FormatEvent picks the fields by event kind;
// ParseEventLine splits a line into Fields, checks every value it uses against a range or a letter
// set, and returns nothing if a required one is missing or wrong. The two must stay in step: a
// field that one requires, the other has to write. The header line has its own pair,
// RecordHeaderLine and HeaderVersion, built on the same field syntax.
constexpr std::string_view Kinds[] = {"begin", "reveal",  "clear", "land", "wrong",
                                      "hint",  "falling", "end",   "set"};
constexpr std::string_view EndTexts[] = {"gameover", "new", "exit", "closed", "timed", "unknown"};
// ParseEnd compares only with this many leading entries, so a line saying how=unknown is refused.
constexpr int KnownEnds = 5;  // "unknown" is never written
constexpr int MaxCodeLetters = 5;
constexpr int FirstPicture = 25, LastPicture = 105;  // BEGINNER's coloured pictures
constexpr int MaxLevel = 3, MaxGameMode = 4;
// Thirty days of play: far beyond any game, and the play of every game a
// record can hold sums without overflow.
constexpr int64_t LongestPlayMs = 30LL * 24 * 60 * 60 * 1000;

// The enum value is the index into Kinds, and ParseEventLine casts the index back, so the table's
// order must follow the enum's.
std::string_view KindText(EventKind kind) { return Kinds[static_cast<int>(kind)]; }

void AddField(std::string& line, std::string_view key, std::string_view value) {
  line += ' ';
  line += key;
  line += '=';
  line += value;
}

void AddNumber(std::string& line, std::string_view key, int64_t value) {
  AddField(line, key, std::to_string(value));
}

// The whole text has to be the number: "12x" stops before the end, an empty text has no digits,
// and a value too big for 64 bits gives an error, so all three yield nothing. The range check lets
// callers narrow the result to a smaller type without loss.
std::optional<int64_t> Number(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A leading 'p' marks a picture: "p30" is picture 30 and "30" is plain glyph 30, while "p24" is
// refused because pictures start at 25.
std::optional<GlyphId> ParseGlyph(std::string_view text) {
  GlyphId glyph;
  if (!text.empty() && text[0] == 'p') {
    const auto n = Number(text.substr(1), FirstPicture, LastPicture);
    if (!n) return std::nullopt;
    glyph.number = static_cast<int16_t>(*n);
    glyph.picture = true;
    return glyph;
  }
  const auto n = Number(text, 0, INT16_MAX);
  if (!n) return std::nullopt;
  glyph.number = static_cast<int16_t>(*n);
  return glyph;
}

// An empty code passes, so a caller that needs a letter checks for that itself. `allowOdd` admits
// the '?' that CleanCode puts in place of other characters.
bool ValidCode(std::string_view code, bool allowOdd) {
  if (code.size() > MaxCodeLetters) return false;
  for (char ch : code) {
    if (!((ch >= 'a' && ch <= 'z') || (allowOdd && ch == '?'))) return false;
  }
  return true;
}

// "g:code,g:code"; an empty list is no candidates.
std::optional<std::vector<Candidate>> ParseCandidates(std::string_view text) {
  // Any bad item refuses the whole list. "12:ab,p30:c" gives glyph 12 with "ab", then picture 30
  // with "c".
  std::vector<Candidate> list;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto glyph = ParseGlyph(item.substr(0, colon));
    const std::string_view code = item.substr(colon + 1);
    if (!glyph || !ValidCode(code, true)) return std::nullopt;
    list.push_back({*glyph, std::string(code)});
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return std::nullopt;  // a trailing comma
  }
  return list;
}

// The fields of one line, looked up by key.
struct Fields {
  // These are views into the line being parsed, so they must not outlive it; whatever an event
  // keeps is copied into strings.
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  // When a key appears twice, the first one counts.
  std::optional<std::string_view> Get(std::string_view key) const {
    for (const auto& [k, v] : pairs) {
      if (k == key) return v;
    }
    return std::nullopt;
  }
  // A whole number field within [low, high]; empty when missing or not one.
  std::optional<int64_t> Whole(std::string_view key, int64_t low, int64_t high) const {
    const auto text = Get(key);
    return text ? Number(*text, low, high) : std::nullopt;
  }
};

bool SplitFields(std::string_view rest, Fields& fields) {
  while (!rest.empty()) {
    // Each field starts with exactly one space. A doubled or trailing space leaves an empty field,
    // which has no '=' and fails the line.
    if (rest[0] != ' ') return false;
    rest.remove_prefix(1);
    const size_t space = rest.find(' ');
    const std::string_view field = rest.substr(0, space);
    const size_t equals = field.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    // Split at the first '=', so a value may be empty, as in "near=", or hold a further '='.
    fields.pairs.emplace_back(field.substr(0, equals), field.substr(equals + 1));
    // The next space stays at the front, because the following round checks for it.
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space);
  }
  return true;
}

// "2026-01-31T18:05:09" and nothing else: the page shows it as it is.
bool IsRecordDate(std::string_view text) {
  // Each 'd' stands for one digit and the other characters for themselves; only the shape is
  // checked, not the calendar.
  constexpr std::string_view Shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != Shape.size()) return false;
  for (size_t i = 0; i < Shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (Shape[i] == 'd' ? !digit : text[i] != Shape[i]) return false;
  }
  return true;
}

// The settings a begin or set line carries.
bool ParseSettings(const Fields& f, RecordEvent& e) {
  const auto defined = f.Get("defined");
  const auto l = f.Whole("level", 1, MaxLevel), s = f.Whole("speed", 1, 3),
             r = f.Whole("range", 0, INT16_MAX), m = f.Whole("mode", 1, MaxGameMode);
  // All five settings are required; one missing or out of range refuses the line.
  if (!defined || !l || !s || !r || !m) return false;
  e.level = static_cast<int>(*l);
  e.speed = static_cast<int>(*s);
  e.glyphRange = static_cast<int>(*r);
  e.gameMode = static_cast<int>(*m);
  if (*defined == "off") {
    // AddSettings writes any negative value as "off", so -1 survives writing and reading back.
    e.definedSpeed = -1;
  } else {
    const auto d = Number(*defined, INT16_MIN, INT16_MAX);
    if (!d) return false;
    e.definedSpeed = static_cast<int>(*d);
  }
  return true;
}

bool ParseBegin(const Fields& f, RecordEvent& e) {
  const auto when = f.Get("when");
  if (!when || when->empty() || !ParseSettings(f, e)) return false;
  // A date that is not one (a damaged or edited line) leaves the game
  // undated rather than unread.
  if (IsRecordDate(*when)) e.when = std::string(*when);
  // Optional: FormatEvent leaves the field out for an untimed game, and a missing field compares
  // unequal to "1".
  e.timedRun = f.Get("timed") == std::optional<std::string_view>("1");
  return true;
}

void AddSettings(std::string& line, const RecordEvent& e) {
  AddNumber(line, "level", e.level);
  AddNumber(line, "speed", e.speed);
  AddNumber(line, "range", e.glyphRange);
  AddNumber(line, "mode", e.gameMode);
  AddField(line, "defined", e.definedSpeed < 0 ? "off" : std::to_string(e.definedSpeed));
}

bool ParseEnd(const Fields& f, RecordEvent& e) {
  const auto how = f.Get("how");
  const auto s = f.Whole("score", INT32_MIN, INT32_MAX), c = f.Whole("clears", 0, INT32_MAX),
             p = f.Whole("play", 0, LongestPlayMs);
  if (!how) return false;
  bool known = false;
  for (int i = 0; i < KnownEnds; ++i) {
    if (*how == EndTexts[i]) {
      e.how = static_cast<GameEnd>(i);
      known = true;
    }
  }
  if (!known || !s || !c || !p) return false;
  e.score = *s;
  e.clears = *c;
  // An end line has no "t" field; its play time goes into timeMs, which FormatEvent writes back as
  // "play" and AddRecordEvent reads as the moment the game ended.
  e.timeMs = *p;
  return true;
}

}  // namespace

std::string GlyphText(GlyphId glyph) {
  std::string text(glyph.picture ? "p" : "");
  text += std::to_string(glyph.number);
  return text;
}

std::string_view GameEndText(GameEnd how) { return EndTexts[static_cast<int>(how)]; }

// Leaves at most five characters, each a letter or '?', so a code can never bring in a space,
// comma, colon or line break that would upset the splitting. "Ab1cdef" becomes "?b?cd".
std::string CleanCode(std::string_view code) {
  std::string clean(code.substr(0, MaxCodeLetters));
  for (char& ch : clean) {
    if (ch < 'a' || ch > 'z') ch = '?';
  }
  return clean;
}

// UpgradeHeader replaces an older header in place only when the lengths match, so the length of
// this line matters: going from a one-digit to a two-digit version would make it a byte longer.
std::string RecordHeaderLine() {
  return std::string(RecordFormatName) + " version=" + std::to_string(RecordFormatVersion) + "\n";
}

std::optional<int> HeaderVersion(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited elsewhere
  if (line.substr(0, RecordFormatName.size()) != RecordFormatName) return std::nullopt;
  Fields fields;
  // The rest must start with a space, so a longer word that merely begins with the format name is
  // refused. Extra fields beside the version are allowed.
  if (!SplitFields(line.substr(RecordFormatName.size()), fields)) return std::nullopt;
  const auto version = fields.Get("version");
  if (!version) return std::nullopt;
  const auto n = Number(*version, 1, INT32_MAX);
  if (!n) return std::nullopt;
  return static_cast<int>(*n);
}

// Needs a complete first line within the limit; without a line break there the result is empty,
// and OpenRecordFile then turns recording off.
std::optional<int> RecordVersionOf(std::string_view fileStart) {
  const size_t end = fileStart.substr(0, RecordHeaderLimitBytes).find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  return HeaderVersion(fileStart.substr(0, end));
}

std::string FormatEvent(const RecordEvent& e) {
  std::string line(KindText(e.kind));
  switch (e.kind) {
    case EventKind::Begin:
      // ParseBegin refuses an empty "when", so an undated game gets a word instead; since that
      // word is not a date, it reads back as undated.
      AddField(line, "when", e.when.empty() ? "unknown" : e.when);
      AddSettings(line, e);
      if (e.timedRun) AddNumber(line, "timed", 1);
      break;
    case EventKind::Settings:
      AddNumber(line, "t", e.timeMs);
      AddSettings(line, e);
      break;
    case EventKind::Wrong: {
      AddNumber(line, "t", e.timeMs);
      AddField(line, "typed", CleanCode(e.code));
      std::string near;
      for (const Candidate& c : e.candidates) {
        if (!near.empty()) near += ',';
        near += GlyphText(c.glyph) + ":" + CleanCode(c.code);
      }
      // Written even without candidates, because ParseEventLine requires the key to be there.
      AddField(line, "near", near);
      break;
    }
    case EventKind::End:
      AddField(line, "how", GameEndText(e.how));
      AddNumber(line, "score", e.score);
      AddNumber(line, "clears", e.clears);
      AddNumber(line, "play", e.timeMs);
      break;
    default:
      AddNumber(line, "t", e.timeMs);
      AddField(line, "g", GlyphText(e.glyph));
      AddField(line, "code", CleanCode(e.code));
      // Reveal, land, hint and falling lines end with the code; only a clear carries these three
      // more fields, and all three are required on reading.
      if (e.kind == EventKind::Clear) {
        AddNumber(line, "ms", e.clearMs);
        AddNumber(line, "keys", e.keys);
        AddNumber(line, "landed", e.hadLanded ? 1 : 0);
      }
      break;
  }
  line += '\n';
  return line;
}

// Expects the line without its line break, which would otherwise become part of the last value and
// fail a number there. An unknown kind, or a kind with no fields, gives nothing.
std::optional<RecordEvent> ParseEventLine(std::string_view line) {
  const size_t space = line.find(' ');
  const std::string_view kind = line.substr(0, space);
  RecordEvent e;
  bool known = false;
  for (int i = 0; i < static_cast<int>(std::size(Kinds)); ++i) {
    if (kind == Kinds[i]) {
      e.kind = static_cast<EventKind>(i);
      known = true;
    }
  }
  Fields f;
  if (!known || space == std::string_view::npos || !SplitFields(line.substr(space), f)) {
    return std::nullopt;
  }
  // Begin and end lines are dealt with first because they carry no "t", which all other kinds must
  // have.
  switch (e.kind) {
    case EventKind::Begin:
      if (!ParseBegin(f, e)) return std::nullopt;
      return e;
    case EventKind::End:
      if (!ParseEnd(f, e)) return std::nullopt;
      return e;
    default:
      break;
  }
  const auto time = f.Whole("t", 0, LongestPlayMs);
  if (!time) return std::nullopt;
  e.timeMs = *time;
  if (e.kind == EventKind::Settings) {
    if (!ParseSettings(f, e)) return std::nullopt;
    return e;
  }
  if (e.kind == EventKind::Wrong) {
    const auto typed = f.Get("typed");
    const auto near = f.Get("near");
    // Typed text must be one to five plain letters, with no '?'. The candidates' codes may contain
    // '?', and their list may be empty.
    if (!typed || !near || typed->empty() || !ValidCode(*typed, false)) return std::nullopt;
    auto candidates = ParseCandidates(*near);
    if (!candidates) return std::nullopt;
    e.code = std::string(*typed);
    e.candidates = std::move(*candidates);
    return e;
  }
  const auto g = f.Get("g");
  const auto code = f.Get("code");
  const auto glyph = g ? ParseGlyph(*g) : std::nullopt;
  if (!glyph || !code || !ValidCode(*code, true)) return std::nullopt;
  e.glyph = *glyph;
  e.code = std::string(*code);
  if (e.kind == EventKind::Clear) {
    const auto m = f.Whole("ms", 0, LongestPlayMs), k = f.Whole("keys", 0, INT32_MAX),
               l = f.Whole("landed", 0, 1);
    if (!m || !k || !l) return std::nullopt;
    e.clearMs = *m;
    e.keys = static_cast<int>(*k);
    e.hadLanded = *l == 1;
  }
  return e;
}
