#pragma once

#include "printing/report/page.h"

#include <vector>

namespace report {

class Report;

// Where generated pages go, one at a time, as soon as each is complete: an
// output that writes them as they come keeps one page in memory, whatever
// the number of pages (a report that shows its page count holds the pages of
// one count: one master row's when it numbers them per master row).
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page page) = 0;
};

// Lays the report out over its rows and hands each page to `sink`:
// the header and column header at the top of every page, the footer at its
// foot (and a frame when the page asks for one), the title once, then for
// each master row its detail bands and sub-details in order, the summary at
// the end. A band that does not fit on the page goes on the next; one taller
// than a whole page is split between lines. A master row with stored pages
// gives those instead. A report with nothing to print still has one page,
// with its header and column header. Returns the number of pages; the
// outputs that issue them raise the report's after-print event.
int generate(Report& report, PageSink& sink);

// Every page kept, for the preview (which pages back and forth) and tests.
std::vector<Page> generatePages(Report& report);

}  // namespace report
