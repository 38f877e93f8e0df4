#include "printing/report/report_generator.h"

#include "data/fb/interruption.h"

#include "printing/report/band_layout.h"
#include "printing/report/report.h"
#include "printing/report/text_metrics.h"

#include <optional>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

// Whether any text of the report shows the page count: its pages are then
// held until they are counted.
bool countsPages(const Control& control) {
    if (const auto* text = dynamic_cast<const TextControl*>(&control))
        return text->source == TextControl::Source::PageOfPages;
    if (const auto* panel = dynamic_cast<const Panel*>(&control))
        for (const auto& child : panel->children())
            if (countsPages(*child)) return true;
    return false;
}

bool countsPages(Report& report) {
    for (Band* band : {report.headerBand(), report.columnHeaderBand(), report.titleBand(), report.summaryBand(),
                       report.footerBand()})
        if (band && countsPages(*band)) return true;
    for (const Report::RowPart& part : report.rowParts()) {
        if (part.band && countsPages(*part.band)) return true;
        if (part.subDetail)
            for (Band* band : {part.subDetail->titleBand(), part.subDetail->detailBand(), part.subDetail->summaryBand()})
                if (band && countsPages(*band)) return true;
    }
    return false;
}

class Paginator {
public:
    Paginator(Report& report, PageSink& sink)
        : report_(report), sink_(sink), area_(report.page.printableArea()), holdPages_(countsPages(report)) {}

    int run() {
        if (Band* title = report_.titleBand()) print(*title, RowView());
        for (int i = 0; i < report_.master.count(); ++i) {
            const RowView masterRow(&report_.master, i);
            if (report_.pagesPerMasterRow && i > 0) endPageRun();
            if (report_.storedPages) {
                if (std::optional<std::vector<Page>> stored = report_.storedPages(masterRow)) {
                    // Issued before: its own pages, numbered within themselves
                    // as they were, after what came before is out.
                    endPageRun();
                    for (Page& page : *stored) {
                        fb::throwIfInterrupted();
                        page.number = ++pageCount_;
                        sink_.addPage(std::move(page));
                    }
                    continue;
                }
            }
            footerRow_ = masterRow;
            for (const Report::RowPart& part : report_.rowParts()) {
                if (part.band)
                    print(*part.band, masterRow);
                else if (part.subDetail->visible)
                    printSubDetail(*part.subDetail, masterRow);
            }
        }
        if (Band* summary = report_.summaryBand()) print(*summary, RowView());
        placePending();
        // Nothing to list still makes a page: its header says what was asked for.
        if (pageCount_ == 0) startPage();
        endPageRun();
        return pageCount_;
    }

private:
    // A page that waits for the count of its run of pages.
    struct HeldPage {
        Page page;
        std::vector<size_t> counted;  // its items that show "page x of y"
    };

    void printSubDetail(SubDetail& sub, const RowView& masterRow) {
        const Rows rows = sub.rows ? sub.rows(masterRow) : Rows();
        if (rows.isEmpty() && !sub.printEmpty) return;
        const RowView first(&rows, 0, &masterRow);
        if (Band* title = sub.titleBand()) print(*title, first);
        if (Band* detail = sub.detailBand()) {
            if (rows.isEmpty()) print(*detail, first);
            for (int j = 0; j < rows.count(); ++j) print(*detail, RowView(&rows, j, &masterRow));
        }
        if (Band* summary = sub.summaryBand()) print(*summary, RowView(&rows, rows.count() - 1, &masterRow));
        if (sub.pageBreakAfter) {
            placePending();
            breakPending_ = true;
        }
    }

    void print(Band& band, const RowView& row) {
        ArrangedBand arranged = arrangeBand(band, row, area_.width(), metrics_, report_.printDate);
        if (arranged.items.empty() && arranged.height <= kEpsilon) return;
        pending_.push_back(std::move(arranged));
        if (!pending_.back().keepWithNext) placePending();
    }

    // Bands kept together start a new page together when they do not fit
    // in what is left of this one but would fit on a new one; when the last
    // of them is to be split (too tall for any page, or one that splits),
    // the others go where at least its first line goes with them.
    void placePending() {
        if (pending_.empty()) return;
        if (breakPending_ && pageOpen_) finishPage();
        breakPending_ = false;
        if (!pageOpen_) startPage();
        double total = 0;
        for (const ArrangedBand& band : pending_) total += band.height;
        if (total > room() + kEpsilon && !pageEmpty()) {
            if ((total <= freshRoom() + kEpsilon && !pending_.back().splits) || !leadFits()) {
                finishPage();
                startPage();
            }
        }
        for (ArrangedBand& band : pending_) place(std::move(band));
        pending_.clear();
    }

    // Whether the bands kept with the last one fit on this page with the
    // first part of the last one, once it is split.
    bool leadFits() const {
        if (pending_.size() < 2) return true;
        double kept = 0;
        for (size_t i = 0; i + 1 < pending_.size(); ++i) kept += pending_[i].height;
        if (kept > room() + kEpsilon) return false;
        const auto [first, rest] = splitBand(pending_.back(), room() - kept);
        // The top of a cell's rules over no line at all says nothing.
        if (!showsText(pending_.back())) return first.height > kEpsilon;
        return showsText(first);
    }

    static bool showsText(const ArrangedBand& band) {
        for (const PlacedItem& placed : band.items)
            if (placed.item.kind == PageItem::Kind::Text && !placed.item.lines.empty()) return true;
        return false;
    }

    void place(ArrangedBand band) {
        while (band.height > room() + kEpsilon) {
            if (!pageEmpty() && band.height <= freshRoom() + kEpsilon && !band.splits) {
                finishPage();
                startPage();
                continue;
            }
            auto [first, rest] = splitBand(band, room());
            if (first.items.empty() && first.height <= kEpsilon) {
                if (pageEmpty()) break;  // not one line fits a whole page: let it run over
                finishPage();
                startPage();
                continue;
            }
            put(std::move(first));
            finishPage();
            startPage();
            band = std::move(rest);
        }
        put(std::move(band));
    }

    void put(ArrangedBand band) {
        for (PlacedItem& placed : band.items) {
            PageItem& item = placed.item;
            item.rect.translate(area_.left(), area_.top() + y_);
            switch (placed.pageInfo) {
            case PlacedItem::PageInfo::None: break;
            case PlacedItem::PageInfo::Number:
                item.lines = {{placed.caption + QString::number(page_.number), true}};
                break;
            case PlacedItem::PageInfo::NumberOfCount:
                // Filled in once the run of pages is counted.
                item.lines = {{placed.caption, true}};
                counted_.push_back(page_.items.size());
                break;
            }
            page_.items.push_back(std::move(item));
        }
        y_ += band.height;
    }

    void startPage() {
        page_ = Page();
        page_.number = ++pageCount_;
        page_.paperSize = report_.page.paper;
        pageOpen_ = true;
        y_ = 0;
        footerHeight_ = 0;
        if (report_.page.frame) {
            PageItem frame;
            frame.rect = area_;
            frame.borders = AllSides;
            page_.items.push_back(std::move(frame));
        }
        for (Band* band : {report_.headerBand(), report_.columnHeaderBand()})
            if (band) put(arrangeBand(*band, RowView(), area_.width(), metrics_, report_.printDate));
        bodyTop_ = y_;
        if (Band* band = report_.footerBand()) {
            ArrangedBand footer = arrangeBand(*band, footerRow_, area_.width(), metrics_, report_.printDate);
            footerHeight_ = footer.height;
            y_ = area_.height() - footerHeight_;
            put(std::move(footer));
            y_ = bodyTop_;
        }
    }

    void finishPage() {
        // A long run (thousands of PPPs) stops here when the program is
        // asked to end; the file it was writing is dropped.
        fb::throwIfInterrupted();
        pageOpen_ = false;
        if (holdPages_)
            held_.push_back({std::move(page_), std::move(counted_)});
        else
            sink_.addPage(std::move(page_));
        page_ = Page();
        counted_.clear();
    }

    // Ends a run of pages counted together (one master row's, or the whole
    // report's): its last page is complete, and every page goes out with
    // its number within the run and the run's count.
    void endPageRun() {
        placePending();
        if (pageOpen_) finishPage();
        breakPending_ = false;
        const int count = int(held_.size());
        for (int k = 0; k < count; ++k) {
            HeldPage& held = held_[size_t(k)];
            for (size_t index : held.counted) {
                std::vector<TextLine>& lines = held.page.items[index].lines;
                lines = {{lines.front().text.arg(k + 1).arg(count), true}};
            }
            sink_.addPage(std::move(held.page));
        }
        held_.clear();
    }

    double room() const { return area_.height() - footerHeight_ - y_; }
    double freshRoom() const { return area_.height() - footerHeight_ - bodyTop_; }
    bool pageEmpty() const { return y_ <= bodyTop_ + kEpsilon; }

    Report& report_;
    PageSink& sink_;
    const QRectF area_;
    const bool holdPages_;
    TextMetrics metrics_;
    std::vector<ArrangedBand> pending_;
    Page page_;
    std::vector<size_t> counted_;
    std::vector<HeldPage> held_;
    RowView footerRow_;
    bool pageOpen_ = false;
    bool breakPending_ = false;
    int pageCount_ = 0;
    double y_ = 0;
    double bodyTop_ = 0;
    double footerHeight_ = 0;
};

}  // namespace

int generate(Report& report, PageSink& sink) {
    return Paginator(report, sink).run();
}

std::vector<Page> generatePages(Report& report) {
    class Collector : public PageSink {
    public:
        void addPage(Page page) override { pages.push_back(std::move(page)); }
        std::vector<Page> pages;
    } collector;
    generate(report, collector);
    return std::move(collector.pages);
}

}  // namespace report
