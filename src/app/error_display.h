#pragma once

#include <QString>
#include <exception>

class Prompts;

// The application-wide error display: every error that no handler catches
// ends in one box with a stop icon, the application title and an OK button.
// The program and the open screen go on afterwards.

// The message as shown: a full stop is added when the last character's code
// is above that of "." (a letter or a digit, but not "!" or ")").
QString errorDisplayText(const QString& message);

// The message an error carries. The server's text comes as it is, with its
// "\n-" line prefixes; an error of unknown kind gets a text of its own.
QString errorMessage(std::exception_ptr error);

// Shows `error` through `prompts` as an error box titled with the
// application title. A refusal of the database server is told in Portuguese
// (refusalExplanation, naming the fields as the active screen shows them),
// with the server's own text as the box's details.
void showApplicationError(Prompts& prompts, std::exception_ptr error);
