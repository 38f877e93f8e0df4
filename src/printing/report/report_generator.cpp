#include "printing/report/report_generator.h"

#include "data/fb/interruption.h"

#include "printing/report/band_layout.h"
#include "printing/report/report.h"
#include "printing/report/text_metrics.h"

#include <optional>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

class Paginator {
public:
    Paginator(Report& report, PageSink& sink)
        : report_(report), sink_(sink), area_(report.page.printableArea()) {}

    int run() {
        if (Band* title = report_.titleBand()) print(*title, RowView());
        for (int i = 0; i < report_.master.count(); ++i) {
            const RowView masterRow(&report_.master, i);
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
        if (pageOpen_) finishPage();
        return pageCount_;
    }

private:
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
    // in what is left of this one but would fit on a new one.
    void placePending() {
        if (pending_.empty()) return;
        if (breakPending_ && pageOpen_) finishPage();
        breakPending_ = false;
        if (!pageOpen_) startPage();
        double total = 0;
        for (const ArrangedBand& band : pending_) total += band.height;
        if (total > room() + kEpsilon && !pageEmpty() && total <= freshRoom() + kEpsilon) {
            finishPage();
            startPage();
        }
        for (ArrangedBand& band : pending_) place(std::move(band));
        pending_.clear();
    }

    void place(ArrangedBand band) {
        while (band.height > room() + kEpsilon) {
            if (!pageEmpty() && band.height <= freshRoom() + kEpsilon) {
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
            if (placed.pageNumber) item.lines = {{placed.prefix + QString::number(page_.number), true}};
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
        if (report_.page.frame) {
            PageItem frame;
            frame.rect = area_;
            frame.borders = AllSides;
            page_.items.push_back(std::move(frame));
        }
        for (Band* band : {report_.headerBand(), report_.columnHeaderBand()})
            if (band) put(arrangeBand(*band, RowView(), area_.width(), metrics_, report_.printDate));
        bodyTop_ = y_;
    }

    void finishPage() {
        // A long run (thousands of PPPs) stops here when the program is
        // asked to end; the file it was writing is dropped.
        fb::throwIfInterrupted();
        pageOpen_ = false;
        sink_.addPage(std::move(page_));
        page_ = Page();
    }

    double room() const { return area_.height() - y_; }
    double freshRoom() const { return area_.height() - bodyTop_; }
    bool pageEmpty() const { return y_ <= bodyTop_ + kEpsilon; }

    Report& report_;
    PageSink& sink_;
    const QRectF area_;
    TextMetrics metrics_;
    std::vector<ArrangedBand> pending_;
    Page page_;
    bool pageOpen_ = false;
    bool breakPending_ = false;
    int pageCount_ = 0;
    double y_ = 0;
    double bodyTop_ = 0;
};

}  // namespace

int generate(Report& report, PageSink& sink) {
    const int pages = Paginator(report, sink).run();
    if (report.afterPrint) report.afterPrint();
    return pages;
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
