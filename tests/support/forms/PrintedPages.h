#pragma once
// Printing a form into a PDF file in the tests: the print dialog's answer
// naming the file, and how often a word is on a printed page.

#include <string>

class CUiTestDriver;

namespace vtest {

// Answers every common dialog `driver` is shown with OK and the path `pdf`,
// as the print dialog does when the output goes to a file.
void AnswerPrintTo(CUiTestDriver& driver, const std::string& pdf);

// How many times `word` stands in `text`, occurrences not overlapping.
int Occurrences(const std::string& text, const std::string& word);

} // namespace vtest
