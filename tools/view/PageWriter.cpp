/*
 * Fills an HTML template and writes it to a file. writePage first checks the scripts and locates
 * the markers, where a failure is fatal, and only then opens the output. The template is copied in
 * pieces with the replacement texts between them. Inserted text is not searched for markers, so a
 * marker name inside the run data stays as it is.
 */
#include "PageWriter.h"

#include "files/OutputFile.h"
#include "geometry/Fatal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace {

using Replacement = std::pair<const char*, std::string_view>;

// Only the script's characters are lowered, so closing must stay in lower case; upper-case and
// mixed forms are found as well.
bool endsScriptElement(std::string_view script)
{
    const std::string_view closing = "</script";
    return std::search(script.begin(), script.end(), closing.begin(), closing.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != script.end();
}

// Quotes stay unescaped: the result suits element text, not attribute values.
std::string escapedForHtml(const std::string& text)
{
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        default: html.push_back(c);
        }
    }
    return html;
}

// The template's markers in the order they occur, each with its text.
std::vector<std::pair<std::size_t, Replacement>> locateMarkers(std::string_view pageTemplate,
                                                               const std::array<Replacement, 4>& replacements)
{
    std::vector<std::pair<std::size_t, Replacement>> located;
    for (const Replacement& replacement : replacements) {
        // Only the first occurrence counts; a repeated marker would stay in the page as plain
        // text.
        const std::size_t at = pageTemplate.find(replacement.first);
        if (at == std::string_view::npos)
            fatal("the page template of Marlune_view lacks its marker %s\n", replacement.first);
        located.emplace_back(at, replacement);
    }
    std::sort(located.begin(), located.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return located;
}

void printText(OutputFile& page, std::string_view text)
{
    // The precision bounds the read, since a string_view need not end in a null character.
    page.print("%.*s", static_cast<int>(text.size()), text.data());
}

}  // namespace

void writePage(const std::string& path, const std::string& title, const std::string& runData,
               const PageAssets& assets)
{
    for (std::string_view script : {assets.viewerLibrary, assets.pageScript, std::string_view(runData)})
        if (endsScriptElement(script))
            fatal("a script of the page holds \"</script\": the page is not written\n");
    // Kept in a named variable because replacements holds only a view of it.
    const std::string htmlTitle = escapedForHtml(title);
    const std::array<Replacement, 4> replacements = {Replacement{"@TITLE@", htmlTitle},
                                                     Replacement{"@VIEWER_LIBRARY@", assets.viewerLibrary},
                                                     Replacement{"@RUN_DATA@", runData},
                                                     Replacement{"@PAGE_SCRIPT@", assets.pageScript}};
    const auto markers = locateMarkers(assets.pageTemplate, replacements);

    OutputFile page(path);
    std::size_t done = 0;
    // For a template a@TITLE@b, at is 1 and done becomes 8, where the remaining b starts.
    for (const auto& [at, replacement] : markers) {
        printText(page, assets.pageTemplate.substr(done, at - done));
        printText(page, replacement.second);
        done = at + std::string_view(replacement.first).size();
    }
    printText(page, assets.pageTemplate.substr(done));
    page.close();
}
