// What assistive technology reads of a field (TEdit): an editable text named by the label that
// names it, with its text, caret and selection, which a reader may also edit. Its text interface
// answers every offset and every kind of boundary, in a bounded number of steps: the toolkit's own
// field loops for ever when asked for the word or sentence at the text's end. The text is one run
// of the same attributes, which a reader takes as one line. Nothing here changes what a sighted
// user sees; the focus is not taken through a window a modal window blocks.
#pragma once

namespace platform::detail {

// Lets the accessibility bridge find the interface of every field on a form; doing it again does
// nothing. Called before the first field is made.
void InstallEditAccessibility();

} // namespace platform::detail
