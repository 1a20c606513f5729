#pragma once

#include <string>
#include <string_view>

// The parts of a page that come with the program: the molecular viewer
// library, the page's own script, and the page template that holds them.
struct PageAssets {
    std::string_view viewerLibrary;
    std::string_view pageTemplate;  // HTML with the markers @TITLE@, @VIEWER_LIBRARY@, @RUN_DATA@, @PAGE_SCRIPT@
    std::string_view pageScript;
};

// Writes the page: the template with its markers replaced by the title, the
// scripts and the run's JSON data. Assets that lack a marker, or that could
// end their script element early, end the program before anything is written.
void writePage(const std::string& path, const std::string& title, const std::string& runData,
               const PageAssets& assets);
