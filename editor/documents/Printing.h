#pragma once
// Printing a document: the text as the edit field shows it (colours and
// font), lines wrapped at the page's width, the document's caption at the
// top of every page and its number at the bottom. Where it goes (a printer,
// a PDF file) is chosen in the print dialog, asked through the Prompter.
#include <QString>

class ScintillaRichText;

// Asks for the printer and prints; a print that fails is reported in a
// message box.
void PrintDocument(ScintillaRichText& text, const QString& caption);
