// The page: the totals first, then the progress of each level, the glyphs
// that cost most and the keyboard of missed letters.
#include "report_page.h"

#include <algorithm>
#include <cstdio>

#include "glyph_art.h"
#include "report_charts.h"

namespace {

// Turns a finished ReportData into one HTML string. Each helper returns a fragment of markup and
// keeps no state of its own; ReportPage joins the fragments in reading order and ends early when
// there are no games. Counting, ranking and averaging are already done in the data, so the helpers
// choose wording, units and what stands in for a missing value. Glyph pictures are looked up while
// the string is built, and text takes their place where none is found. The markup also carries
// data attributes and class names that the style and the inline scripts depend on, so these have
// to change together.
constexpr const char* LevelNames[] = {"", "BEGINNER", "AMATEUR", "EXPERT"};
constexpr int BlockGlyphColour = 1;  // blue on the grey face
constexpr int EchoColour = 1;        // the code box echoes key glyphs in blue
constexpr int GlyphScale = 2;

constexpr const char* SpeedNames[] = {"", "SLOW", "MEDIUM", "FAST"};

// Colours checked against WCAG AA: text 4.5:1 on its ground, the bars of
// the cost 3:1 on white.
constexpr const char* Style = R"(
body{font:15px/1.4 system-ui,sans-serif;margin:0;color:#222;background:#fafafa}
main{margin:16px auto;max-width:1180px;padding:0 12px}
h1{font-size:26px;margin:0 0 4px}h2{font-size:20px;margin:28px 0 8px;border-bottom:2px solid #ccc}
h3{font-size:16px;margin:14px 0 4px}.note{background:#fff3cd;border:1px solid #8a6d00;padding:8px 12px}
.empty{font-size:18px;padding:24px;background:#fff;border:1px solid #ddd}
.totals{display:flex;gap:14px;flex-wrap:wrap}.total{background:#fff;border:1px solid #ddd;padding:10px 16px;min-width:130px}
.total b{display:block;font-size:28px}.charts{display:flex;gap:12px;flex-wrap:wrap}
figure{margin:0;flex:1 1 380px;max-width:560px}figcaption{font-size:14px;color:#444}
svg.chart{display:block;width:100%;height:auto;background:#fff;border:1px solid #ddd}
svg.keyboard{max-width:530px}svg .title{font-weight:bold;font-size:15px}
svg .axis{font-size:13px;fill:#444}svg .grid{stroke:#e4e4e4}svg .day{stroke:#b8c8e8;stroke-dasharray:3 3}
svg .average{fill:none;stroke:#a3241a;stroke-width:2.5}svg .halo{fill:none;stroke:#fff;stroke-width:5}
svg .game{fill:#2c6fbb}
svg .none{fill:#555;font-size:14px}svg .letter{font-weight:bold;font-size:17px}svg .count{font-size:16px}
table{border-collapse:collapse;background:#fff}td,th{border-bottom:1px solid #e4e4e4;padding:4px 8px;text-align:left;vertical-align:middle}
tr.lit{background:#fde2dd}.code{font:bold 16px monospace}.keys svg{margin-right:2px}
.bar .landed,.swatch.landed{fill:#c0392b;background:#c0392b}.bar .wrong,.swatch.wrong{fill:#b35900;background:#b35900}
.bar .slow,.swatch.slow{fill:#8a6d00;background:#8a6d00}
.swatch{display:inline-block;width:12px;height:12px;margin:0 4px 0 12px;vertical-align:middle}
.mastered{color:#1e6b30;font-weight:bold}.scroll{overflow-x:auto;max-width:100%}
.history{max-height:28em;overflow-y:auto}
.practise{display:flex;flex-wrap:wrap;gap:10px;list-style:none;padding:0}
.practise li{background:#fff;border:1px solid #ddd;padding:6px 10px;display:flex;gap:8px;align-items:center}
@media (max-width:640px){
 .cards thead{display:none}.cards,.cards tbody,.cards tr,.cards td{display:block}
 .cards tr{border-bottom:2px solid #ccc;padding:6px 0}.cards td{border:0;padding:2px 4px}
 .cards td[data-label]::before{content:attr(data-label) ": ";color:#444}
 .total{min-width:0;flex:1 1 30%;padding:6px 10px}.total b{font-size:22px}
}
)";

// Registered first, so that any later fault in the page is noted on it.
constexpr const char* ErrorWatch = R"(<script>
window.addEventListener('error',function(e){document.documentElement.setAttribute('data-script-error',String(e.message));});
</script>)";

// Notes how many charts were drawn with a size (the page's own check), and
// lets a key of the keyboard light up the weak glyphs whose code has it.
constexpr const char* PageScript = R"(<script>
window.addEventListener('load',function(){
  var charts=document.querySelectorAll('svg.chart'),drawn=0;
  charts.forEach(function(c){var b=c.getBBox();if(b.width>0&&b.height>0&&c.childElementCount>0)drawn++;});
  document.documentElement.setAttribute('data-charts',String(charts.length));
  document.documentElement.setAttribute('data-charts-drawn',String(drawn));
  var rows=document.querySelectorAll('tr[data-code]');
  document.querySelectorAll('g.key').forEach(function(k){
    var letter=k.getAttribute('data-letter');
    k.addEventListener('mouseenter',function(){rows.forEach(function(r){
      r.classList.toggle('lit',r.getAttribute('data-code').indexOf(letter)>=0);});});
    k.addEventListener('mouseleave',function(){rows.forEach(function(r){r.classList.remove('lit');});});
  });
});
</script>)";

// Counts whole minutes and drops the rest: 3,725,000 ms is 62 minutes, shown as "1 h 02 min".
// Hours are not turned into days, so 30 hours reads "30 h 00 min".
std::string PlayTime(int64_t ms) {
  const int64_t minutes = ms / 60000;
  char text[40];
  // int64_t is not the same type as long long on every platform, and %lld needs exactly that,
  // hence the casts.
  std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return text;
}

// Both strings go into the page as markup without escaping, so a caller passes text that is
// already fit for HTML; ReportPage passes literals, numbers and the result of PlayTime.
std::string Total(const std::string& label, const std::string& value) {
  return "<div class=\"total\"><b>" + value + "</b>" + label + "</div>";
}

// Returns an empty string when there is nothing to report. At most one of the two header notices
// appears, while the notices on skipped lines and mixed games depend on their own counts and can
// stand beside it. The data attributes repeat the counts so that they can be read without parsing
// the sentence.
std::string Notices(const ReportData& data) {
  std::string html;
  if (data.header == RecordHeader::Newer) {
    html +=
        "<p class=\"note\">This record was written by a newer version of Glyfall; this "
        "report cannot read it. It is left as it is.</p>";
  } else if (data.header == RecordHeader::Foreign) {
    html +=
        "<p class=\"note\">glyfall.rec is not a practice record (it may be damaged); "
        "nothing in it could be read.</p>";
  }
  if (data.skippedLines > 0) {
    html += "<p class=\"note\" data-skipped=\"" + std::to_string(data.skippedLines) + "\">" +
            std::to_string(data.skippedLines) + " damaged line" +
            (data.skippedLines == 1 ? " was" : "s were") +
            " skipped; everything else is shown.</p>";
  }
  if (data.mixedGames > 0) {
    html += "<p class=\"note\" data-mixed=\"" + std::to_string(data.mixedGames) + "\">" +
            std::to_string(data.mixedGames) + (data.mixedGames == 1 ? " game" : " games") + " (" +
            std::to_string(data.mixedLines) +
            " lines) were written while another game wrote to the same record; their lines "
            "cannot be told apart, so they are left out.</p>";
  }
  return html;
}

// The keys in words: the worst few by rate.
std::string KeyFigures(const ReportData& data) {
  // Holds the indices 0 to 25 for a to z and sorts those instead of the counts, so that each index
  // still finds its own entry in keyMisses and keyMet afterwards.
  std::vector<int> letters(26);
  for (int i = 0; i < 26; ++i) letters[static_cast<size_t>(i)] = i;
  auto rate = [&data](int i) {
    return SlipsPerThousand(data.keyMisses[static_cast<size_t>(i)],
                            data.keyMet[static_cast<size_t>(i)]);
  };
  // The sort is stable, so letters with equal rates stay in alphabetical order and the same record
  // gives the same sentence each time.
  std::stable_sort(letters.begin(), letters.end(), [&](int a, int b) { return rate(a) > rate(b); });
  std::string text = "Slips per 1000 letters met, the highest first:";
  int listed = 0;
  for (int i : letters) {
    // The rates fall from here on, so the first letter without slips ends the list: all letters
    // after it have none either.
    if (rate(i) <= 0 || listed == 5) break;
    // The old value of listed picks the separator: a space after the colon for the first letter, a
    // comma for later ones. Adding 0.5 before the cast rounds to the nearest whole number, so a
    // rate of 12.6 is shown as 13.
    text += std::string(listed++ ? ", " : " ") + static_cast<char>('a' + i) + " " +
            std::to_string(static_cast<int>(rate(i) + 0.5));
  }
  return listed ? text + "." : "No key slipped yet.";
}

// Looks up each letter by itself, so one without a picture appears as plain text between the
// others and the code keeps its full length and order.
std::string KeyGlyphs(const std::string& code) {
  std::string html;
  for (char letter : code) {
    const auto art = KeyGlyphArt(letter, EchoColour);
    html += art ? ArtSvg(*art, GlyphScale, std::string(1, letter)) : std::string(1, letter);
  }
  return html;
}

// Gives an empty string when the glyph has no picture. Both lists print the code next to it, so
// the entry can still be recognised.
std::string GlyphPicture(GlyphId glyph) {
  const auto art = GlyphArt(glyph, BlockGlyphColour);
  return art ? ArtSvg(*art, GlyphScale, "glyph " + GlyphText(glyph)) : "";
}

// Rounds to the given number of decimals instead of cutting: 1.237 with 2 decimals gives "1.24",
// and 93.4 with 0 gives "93".
std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// Divides as a double so that the fraction survives: 1850 ms becomes "1.85 s".
std::string SecondsText(int64_t ms) { return Fixed(static_cast<double>(ms) / 1000.0, 2) + " s"; }

// Takes characters 0 to 9 as the date and 11 to 15 as hours and minutes; whatever separates them
// at 10 is replaced by a space, and anything later is dropped. The length is checked first because
// substr throws when its start lies past the end of the string.
std::string DateText(const std::string& when) {
  if (when.size() < RecordDateLength) return "date unknown";
  return EscapeHtml(when.substr(0, 10) + " " + when.substr(11, 5));
}

// The clamp keeps the index inside the table: a level of 0 would read BEGINNER and one of 7
// EXPERT. Levels and speeds count from 1, so the empty entry at index 0 of both tables only fills
// the gap.
std::string LevelName(int level) { return LevelNames[std::clamp(level, 1, 3)]; }
std::string SpeedName(int speed) { return SpeedNames[std::clamp(speed, 1, 3)]; }

// The default branch takes in GameEnd::Unknown, the value a HistoryRow starts with, so a game
// whose end is not known reads "cut short".
std::string EndText(GameEnd how) {
  switch (how) {
    case GameEnd::GameOver:
      return "GAME OVER";
    case GameEnd::NewGame:
      return "new game";
    case GameEnd::Exit:
      return "exit";
    case GameEnd::WindowClosed:
      return "window closed";
    case GameEnd::TimedRun:
      return "timed run began";
    default:
      return "cut short";
  }
}

// Shows the glyphs in the order BuildReport left them and does no weighing itself, so the
// explanation in the text has to be kept in step with how the weights are worked out there. The
// streak length comes from the shared constant and follows it by itself.
std::string PractiseNext(const ReportData& data) {
  std::string html =
      "<h2>What to practise next</h2><p>The glyphs you missed lately, the heaviest first: a "
      "miss in your latest game counts in full, one four games back half as much. These are "
      "the glyphs the drill (<span class=\"code\">practice=review;</span> in glyfall2.cfg) "
      "brings back; a glyph cleared fast and clean " +
      std::to_string(MasteredStreak) + " times in a row is mastered and leaves the list.</p>";
  // The explanation is kept even when the list is empty, so the reader learns what would appear
  // here; only the list element is left out.
  if (data.practiseNext.empty())
    return html + "<p>Nothing to practise: no glyph missed lately.</p>";
  html += "<ol class=\"practise\">";
  for (const PractiseGlyph& g : data.practiseNext) {
    // The level is the lowest one the glyph occurs at, so 2 is written as both AMATEUR and EXPERT,
    // while 1 and 3 give a single name. A lastMissAgo of 0 reads "in your latest game", 1 reads "1
    // game before it" and 3 reads "3 games before it".
    html +=
        "<li data-glyph=\"" + GlyphText(g.glyph) + "\">" + GlyphPicture(g.glyph) +
        "<span class=\"code\">" + EscapeHtml(g.code) + "</span> " +
        (g.level == 2 ? std::string("AMATEUR and EXPERT") : LevelName(g.level)) + "; " +
        std::to_string(g.misses) + (g.misses == 1 ? " miss" : " misses") + ", last missed " +
        (g.lastMissAgo == 0 ? std::string("in your latest game")
                            : std::to_string(g.lastMissAgo) +
                                  (g.lastMissAgo == 1 ? " game before it" : " games before it")) +
        "</li>";
  }
  return html + "</ol>";
}

std::string WeakGlyphList(const ReportData& data) {
  if (data.weakGlyphs.empty()) return "<p>No glyph has cost you anything yet.</p>";
  // Takes the first cost as the largest, which holds only while the list comes costliest first.
  // Each CostBar gets this same number, so the bars can be compared between rows. The return above
  // for an empty list must stay ahead of it, as front() on an empty vector is undefined.
  const int largest = data.weakGlyphs.front().cost;
  std::string html =
      "<p>Over all your games. What each cost:<span class=\"swatch landed\"></span>landed"
      "<span class=\"swatch wrong\"></span>typed wrongly<span class=\"swatch slow\"></span>"
      "cleared slowly</p><div class=\"scroll\"><table class=\"weak "
      "cards\"><thead><tr><th>glyph</th>"
      "<th>code</th><th>as the hint shows it</th><th>cost</th><th>misses per time met</th>"
      "<th>median clear</th><th>landed / wrong / slow / met</th><th>typed instead</th></tr>"
      "</thead><tbody>";
  for (const WeakGlyph& g : data.weakGlyphs) {
    std::string instead;
    // Keeps the order of typedInstead, most frequent first. The separator goes in front of every
    // entry but the first, and a glyph with no entries leaves the string empty, which the last
    // cell turns into a dash.
    for (const auto& [typed, count] : g.typedInstead) {
      if (!instead.empty()) instead += ", ";
      instead +=
          "<span class=\"code\">" + EscapeHtml(typed) + "</span> &times;" + std::to_string(count);
    }
    // PageScript searches data-code for the letter of the key pointed at, and that search tells
    // capitals from small letters. The data-label texts repeat the column headings because the
    // style hides the table head on narrow screens and prints the labels instead. A glyph never
    // cleared gets a dash, since its median of 0 would otherwise read as a clear in no time.
    html += "<tr data-code=\"" + EscapeHtml(g.code) + "\" data-glyph=\"" + GlyphText(g.glyph) +
            "\"><td>" + GlyphPicture(g.glyph) +
            (g.mastered ? " <span class=\"mastered\">mastered</span>" : "") +
            "</td><td class=\"code\" data-label=\"code\">" + EscapeHtml(g.code) +
            "</td><td class=\"keys\">" + KeyGlyphs(g.code) + "</td><td>" + CostBar(g, largest) +
            "</td><td data-label=\"misses per time met\">" + Fixed(g.MissRate(), 2) +
            "</td><td data-label=\"median clear\">" +
            (g.cleared > 0 ? SecondsText(g.medianClearMs) : "&ndash;") +
            "</td><td data-label=\"landed / wrong / slow / met\">" + std::to_string(g.landed) +
            " / " + std::to_string(g.wrongs) + " / " + std::to_string(g.slow) + " / " +
            std::to_string(g.met) + "</td><td data-label=\"typed instead\">" +
            (instead.empty() ? "&ndash;" : instead) + "</td></tr>";
  }
  return html + "</tbody></table></div>";
}

// Inserts both arguments as finished markup: the chart, then the same figures in words for readers
// who cannot make out the drawing.
std::string Figure(const std::string& chart, const std::string& figures) {
  return "<figure>" + chart + "<figcaption>" + figures + "</figcaption></figure>";
}

// Writes one heading, one personal best and two charts for each entry of data.progress, in the
// order given. The averaging span and the fewest clears in the text come from the constants, so
// the wording follows a change to them.
std::string Progress(const ReportData& data) {
  std::string html =
      "<h2>Progress</h2><p>Time per code is the median time from a block showing to the Space "
      "that clears it: it can keep falling however fast the blocks come. Each dot is a game, "
      "the line the average of the last " +
      std::to_string(RunningAverageGames) +
      " games. Accuracy is codes cleared out of cleared, typed wrongly and landed; a game "
      "without any of them has none.</p>";
  for (const SpeedProgress& s : data.progress) {
    const std::string name = LevelName(s.level) + " at " + SpeedName(s.speed);
    // Names the pair by its numbers: level 2 at speed 3 gives "2-3". With "time-" or "accuracy-"
    // in front it tells the two charts of a section apart, and the charts of one section from
    // those of another.
    const std::string id = std::to_string(s.level) + "-" + std::to_string(s.speed);
    // An empty bestSeconds means that no game had enough clears, which is different from a time of
    // zero, so it is put into words.
    html += "<h3>" + name + "</h3><p data-best=\"" + id + "\">Personal best: " +
            (s.bestSeconds ? Fixed(*s.bestSeconds, 2) + " s a code" : std::string("none yet")) +
            " (a game with at least " + std::to_string(FewestClearsForBest) +
            " clears).</p><div class=\"charts\">";
    // The drawing and its caption get the same points and the same ChartValue, so both speak of
    // the same games in the same unit. The accuracy pair below works alike.
    html += Figure(
        ProgressChart("time-" + id, "Seconds per code, " + name, s.timePerCode, data,
                      ChartValue::Seconds),
        "Seconds per code, " + name + ": " + ChartFigures(s.timePerCode, ChartValue::Seconds));
    html += Figure(
        ProgressChart("accuracy-" + id, "Accuracy, " + name, s.accuracy, data, ChartValue::Percent),
        "Accuracy, " + name + ": " + ChartFigures(s.accuracy, ChartValue::Percent));
    html += "</div>";
  }
  return html;
}

std::string History(const ReportData& data) {
  // The history is capped while data.games counts every game, so comparing the two chooses the
  // sentence: with 350 games and 200 rows it says "The newest 200 of 350 games", with 40 of each
  // "Every game". The tabindex lets the scrolling box take the focus, so that it can be scrolled
  // from the keyboard.
  std::string html = "<h2>Your games</h2><p>" +
                     (data.history.size() < static_cast<size_t>(data.games)
                          ? "The newest " + std::to_string(data.history.size()) + " of " +
                                std::to_string(data.games) + " games"
                          : std::string("Every game")) +
                     ", newest first.</p><section class=\"scroll history\" tabindex=\"0\" "
                     "aria-label=\"your games\"><table class=\"cards\"><thead><tr><th>date</th>"
                     "<th>LEVEL</th><th>SPEED</th><th>length</th><th>time per code</th>"
                     "<th>accuracy</th><th>end</th></tr></thead><tbody>";
  for (const HistoryRow& row : data.history) {
    // The length is split into whole minutes and the seconds left over: 200,500 ms gives 3 min 20
    // s. Accuracy is held as 0 to 1 and multiplied by 100 here, so 0.934 reads 93%. Either figure
    // may be absent for a game, and then a dash is shown instead of a zero.
    html += "<tr><td><b>" + DateText(row.when) + "</b></td><td data-label=\"LEVEL\">" +
            LevelName(row.level) + (row.levelOrSpeedChanged ? " (changed)" : "") +
            "</td><td data-label=\"SPEED\">" + SpeedName(row.speed) +
            (row.timedRun ? " timed" : "") + "</td><td data-label=\"length\">" +
            std::to_string(row.playMs / 60000) + " min " + std::to_string(row.playMs / 1000 % 60) +
            " s</td><td data-label=\"time per code\">" +
            (row.secondsPerCode ? Fixed(*row.secondsPerCode, 2) + " s" : "&ndash;") +
            "</td><td data-label=\"accuracy\">" +
            (row.accuracy ? Fixed(*row.accuracy * 100, 0) + "%" : "&ndash;") +
            "</td><td data-label=\"end\">" + EndText(row.how) + "</td></tr>";
  }
  return html + "</tbody></table></section>";
}

}  // namespace

std::string ReportPage(const ReportData& data) {
  // ErrorWatch goes into the head before the style and the body, since it can only note errors
  // raised after it has run. Wrapping it in std::string is what makes the chain compile, as two
  // plain character pointers cannot be added.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
      "<title>Glyfall: your practice</title>" +
      std::string(ErrorWatch) + "<style>" + Style + "</style></head><body><main>";
  html += "<h1>Glyfall: your practice</h1>";
  html += Notices(data);
  // The notices are already in the page at this point, so a record that could not be read still
  // says why it shows no games. PageScript is added here too, so an empty page also reports its
  // number of charts, which is 0.
  if (data.games == 0) {
    html +=
        "<p class=\"empty\" id=\"empty\">No games are in the record yet. Play a game (it is "
        "recorded from GO on) and make this report again.</p>";
    return html + "</main>" + PageScript + "</body></html>\n";
  }
  html += "<div class=\"totals\">" + Total("games", std::to_string(data.games)) +
          Total("played", PlayTime(data.playMs)) +
          Total("glyphs met", std::to_string(data.glyphsMet)) +
          Total("glyphs mastered", std::to_string(data.glyphsMastered)) + "</div>";
  // std::to_string writes six decimals, so three characters keep one of them: a base of 1500 ms
  // would give "1.500000" and then "1.5". This suits a base below ten seconds.
  html += "<p>Mastered: cleared fast (at most " +
          std::to_string(FastClearBaseMs / 1000.0).substr(0, 3) +
          " s and half a second a letter), without a wrong letter, " +
          std::to_string(MasteredStreak) + " times in a row.</p>";
  html += PractiseNext(data);
  html += Progress(data);
  html += History(data);
  html += "<h2>The glyphs that cost you most</h2>" + WeakGlyphList(data);
  // Stays below the table of weak glyphs because the text speaks of "the glyphs above", and
  // pointing at a key lights up rows of that table.
  html +=
      "<h2>Keys</h2><p>Slips per 1000 times a letter was in a code shown: how often a wrong "
      "code had another letter where this one belonged (point at a key to see the glyphs above "
      "that need it).</p>" +
      Figure(KeyboardChart(data.keyMisses, data.keyMet), KeyFigures(data));
  return html + "</main>" + PageScript + "</body></html>\n";
}
