#pragma once

struct PageAssets;
struct ViewOptions;

// Reads the run that the options name (template, trajectories, native
// structure, all-atom frames), checks it, and writes its page. Every input
// is read and checked before the page file is created: bad input ends the
// program with a message and leaves no page.
void makeRunPage(const ViewOptions& options, const PageAssets& assets);
