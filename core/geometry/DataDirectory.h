#pragma once

// Both programs read their energy tables from the directory "data" of the
// working directory; without it they explain what to supply and end.
void requireDataDirectory();
