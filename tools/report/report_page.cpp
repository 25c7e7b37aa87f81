// The page: the totals first, then the progress of each level, the glyphs
// that cost most and the keyboard of missed letters.
#include "report_page.h"

#include <algorithm>
#include <cstdio>

#include "glyph_art.h"
#include "report_charts.h"

namespace {

// Builds the whole report as one HTML string from a ReportData that is only read. ReportPage
// appends fragments in reading order, and the helpers that make them keep no state, so the order
// of the calls is simply the order on the page. A record without games ends early, after the
// notices and a short message. The scripts and the style find their elements by class and data
// attributes, so those names must change together with the markup that carries them.
constexpr const char* LevelNames[] = {"", "BEGINNER", "AMATEUR", "EXPERT"};
constexpr int BlockGlyphColour = 1;  // blue on the grey face
constexpr int EchoColour = 1;        // the code box echoes key glyphs in blue
constexpr int GlyphScale = 2;

// The legend in WeakGlyphList repeats the three .bar colours as inline styles, so a change to one
// needs the same change in the other. The lit class is set and removed by PageScript.
constexpr const char* Style = R"(
body{font:15px/1.4 system-ui,sans-serif;margin:24px auto;max-width:1180px;color:#222;background:#fafafa}
h1{font-size:26px;margin:0 0 4px}h2{font-size:20px;margin:28px 0 8px;border-bottom:2px solid #ccc}
h3{font-size:16px;margin:14px 0 4px}.note{background:#fff3cd;border:1px solid #e0c36b;padding:8px 12px}
.empty{font-size:18px;padding:24px;background:#fff;border:1px solid #ddd}
.totals{display:flex;gap:14px;flex-wrap:wrap}.total{background:#fff;border:1px solid #ddd;padding:10px 16px;min-width:150px}
.total b{display:block;font-size:28px}.charts{display:flex;gap:12px;flex-wrap:wrap}
svg.chart{background:#fff;border:1px solid #ddd}svg .title{font-weight:bold;font-size:13px}
svg .axis{font-size:11px;fill:#555}svg .grid{stroke:#e4e4e4}svg .day{stroke:#b8c8e8;stroke-dasharray:3 3}
svg .average{fill:none;stroke:#c0392b;stroke-width:2}svg .game{fill:#2c6fbb;opacity:.75}
svg .none{fill:#777;font-size:13px}svg .letter{font-weight:bold;font-size:15px}svg .count{font-size:11px}
.weak{border-collapse:collapse;background:#fff}.weak td,.weak th{border-bottom:1px solid #e4e4e4;padding:4px 10px;text-align:left;vertical-align:middle}
.weak tr.lit{background:#fde2dd}.code{font:bold 16px monospace}.keys svg{margin-right:2px}
.bar .landed{fill:#c0392b}.bar .wrong{fill:#e67e22}.bar .slow{fill:#f1c40f}
.legend span{display:inline-block;width:12px;height:12px;margin:0 4px 0 12px;vertical-align:middle}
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

// Whole minutes only, the rest is cut off: 5430000 ms is 90 minutes and gives "1 h 30 min", while
// 59999 ms gives "0 h 00 min".
std::string PlayTime(int64_t ms) {
  const int64_t minutes = ms / 60000;
  char text[40];
  // int64_t may be long rather than long long, so the casts make the arguments match %lld.
  std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return text;
}

// Both strings go into the markup as they are. That suits the fixed labels and formatted numbers
// passed by ReportPage; free text would need EscapeHtml first.
std::string Total(const std::string& label, const std::string& value) {
  return "<div class=\"total\"><b>" + value + "</b>" + label + "</div>";
}

// The header note and the note on skipped lines are chosen independently, so both can appear. With
// neither, the result is empty and adds nothing to the page.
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
  // The attribute holds the bare count, apart from the wording: 1 reads "1 damaged line was
  // skipped", 3 reads "3 damaged lines were skipped".
  if (data.skippedLines > 0) {
    html += "<p class=\"note\" data-skipped=\"" + std::to_string(data.skippedLines) + "\">" +
            std::to_string(data.skippedLines) + " damaged line" +
            (data.skippedLines == 1 ? " was" : "s were") +
            " skipped; everything else is shown.</p>";
  }
  return html;
}

// Goes through the code in order; a character that has no picture stands in the row as itself, so
// none is dropped.
std::string KeyGlyphs(const std::string& code) {
  std::string html;
  for (char letter : code) {
    const auto art = KeyGlyphArt(letter, EchoColour);
    html += art ? ArtSvg(*art, GlyphScale, std::string(1, letter)) : std::string(1, letter);
  }
  return html;
}

std::string WeakGlyphList(const ReportData& data) {
  if (data.weakGlyphs.empty()) return "<p>No glyph has cost you anything yet.</p>";
  // Taken as the full scale for every CostBar, which relies on weakGlyphs arriving with the
  // costliest first; nothing is sorted here. The return above keeps front() off an empty list.
  const int largest = data.weakGlyphs.front().cost;
  std::string html =
      "<p class=\"legend\">What each cost:<span style=\"background:#c0392b\"></span>landed"
      "<span style=\"background:#e67e22\"></span>typed wrongly<span "
      "style=\"background:#f1c40f\"></span>cleared slowly</p><table class=\"weak\"><tr><th>glyph"
      "</th><th>code</th><th>as the hint shows it</th><th>cost</th><th>landed / wrong / slow "
      "/ met</th><th>typed instead</th></tr>";
  for (const WeakGlyph& g : data.weakGlyphs) {
    const auto art = GlyphArt(g.glyph, BlockGlyphColour);
    std::string instead;
    // Joins the pairs with commas, in the form "ab ×2, c ×1". If there are none, the string stays
    // empty and the cell gets a dash.
    for (const auto& [typed, count] : g.typedInstead) {
      if (!instead.empty()) instead += ", ";
      instead +=
          "<span class=\"code\">" + EscapeHtml(typed) + "</span> &times;" + std::to_string(count);
    }
    // PageScript searches data-code for the letter of the key pointed at: a row with code "abc"
    // lights up for b. A glyph without a picture leaves its first cell empty but keeps the row.
    html += "<tr data-code=\"" + EscapeHtml(g.code) + "\" data-glyph=\"" + GlyphText(g.glyph) +
            "\"><td>" + (art ? ArtSvg(*art, GlyphScale, "glyph " + GlyphText(g.glyph)) : "") +
            "</td><td class=\"code\">" + EscapeHtml(g.code) + "</td><td class=\"keys\">" +
            KeyGlyphs(g.code) + "</td><td>" + CostBar(g, largest) + "</td><td>" +
            std::to_string(g.landed) + " / " + std::to_string(g.wrongs) + " / " +
            std::to_string(g.slow) + " / " + std::to_string(g.met) + "</td><td>" +
            (instead.empty() ? "&ndash;" : instead) + "</td></tr>";
  }
  return html + "</table>";
}

}  // namespace

std::string ReportPage(const ReportData& data) {
  // The explicit std::string is needed because the literal and ErrorWatch are both plain pointers,
  // which cannot be added to each other.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
      "<title>Glyfall: your practice</title>" +
      std::string(ErrorWatch) + "<style>" + Style + "</style></head><body>";
  html += "<h1>Glyfall: your practice</h1>";
  html += Notices(data);
  // PageScript is added here too, so even a page without charts gets its data-charts attributes,
  // both "0".
  if (data.games == 0) {
    html +=
        "<p class=\"empty\" id=\"empty\">No games are in the record yet. Play a game (it is "
        "recorded from GO on) and make this report again.</p>";
    return html + PageScript + "</body></html>\n";
  }
  html += "<div class=\"totals\">" + Total("games", std::to_string(data.games)) +
          Total("played", PlayTime(data.playMs)) +
          Total("glyphs met", std::to_string(data.glyphsMet)) +
          Total("glyphs mastered", std::to_string(data.glyphsMastered)) + "</div>";
  // to_string writes six decimals and substr keeps three characters, so 2500 ms would read "2.5".
  // This fits only values below 10 s; 10000 ms would read "10.". The half second a letter is fixed
  // text and does not follow any constant.
  html += "<p>Mastered: cleared fast (at most " +
          std::to_string(FastClearBaseMs / 1000.0).substr(0, 3) +
          " s and half a second a letter), without a wrong letter, " +
          std::to_string(MasteredStreak) + " times in a row.</p>";

  html += "<h2>Progress</h2><p>Each dot is a game, the line the average of the last " +
          std::to_string(RunningAverageGames) +
          " games. Accuracy is codes cleared out of cleared, typed wrongly and landed.</p>";
  for (const LevelProgress& level : data.levels) {
    // The clamp keeps the index inside LevelNames: level 0 would read BEGINNER and level 4 EXPERT.
    // The ids below use the unclamped number.
    const std::string name = LevelNames[std::clamp(level.level, 1, 3)];
    const std::string id = std::to_string(level.level);
    html += "<h3>" + name + "</h3><div class=\"charts\">";
    // The level number keeps the chart ids apart, such as speed-2 and accuracy-2, as long as each
    // level occurs once in data.levels.
    html += ProgressChart("speed-" + id, "Codes cleared per minute of play, " + name,
                          level.perMinute, data, false);
    html += ProgressChart("accuracy-" + id, "Accuracy, " + name, level.accuracy, data, true);
    html += "</div>";
  }
  html += "<h2>The glyphs that cost you most</h2>" + WeakGlyphList(data);
  // The text speaks of the glyphs above, so the keyboard has to stay below the weak glyph table.
  html +=
      "<h2>Keys</h2><p>How often a wrong code had another letter where this one belonged "
      "(point at a key to see the glyphs above that need it).</p>" +
      KeyboardChart(data.keyMisses);
  return html + PageScript + "</body></html>\n";
}
