#pragma once

// Text helpers of the table and input readers: splitting a line into tokens,
// blanks removed or detected, a checked conversion of a number.

// Room of the second split_string form: a line may hold at most three tokens.
constexpr int MAX_N_ITEMS = 4;

// Cuts line in place at runs of delimiters and stores token pointers in items.
// Warns (and keeps going) once the count reaches max_n_items; tokens beyond the
// room are counted but never stored outside items.
int split_string(char* line, const char* delimiters, char** items, int max_n_items);
// Room of MAX_N_ITEMS; a fourth token ends the program.
int split_string(char** items, char* line, const char* delimiters, int unused);

// Copies src to dst without blanks (code 32); dst may be src. Returns dst.
char* del_spaces(char* dst, const char* src);
int are_there_spaces(const char* str);

// Reads one finite double that is the whole of str (blanks and a line end
// around it allowed); anything else ends the program with a message that
// names the file and line when file_name is given.
double convert_string2double(const char* str, const char* file_name, int line);
