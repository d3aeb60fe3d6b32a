#pragma once
// Tool tips show their text as it is: a tip that looks like mark-up ("<HR>",
// "<P>") would otherwise be taken for rich text and show as a rule or nothing.
class QEvent;
class QObject;

// For an application-wide event filter: shows the tool tip of the widget
// under the mouse literally when its text would be read as rich text, and
// says so (the event is then dealt with).
bool ShowToolTipLiterally(QObject* watched, QEvent* event);
