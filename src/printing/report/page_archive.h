#pragma once

#include "printing/report/page.h"

#include <QByteArray>
#include <vector>

// Laid-out pages kept as bytes, to be shown and printed again exactly as
// they were laid out (a finalized PPP's document, say) whatever the form's
// code or the data are by then.
namespace report {

QByteArray archivePages(const std::vector<Page>& pages);

// Throws std::runtime_error (in Portuguese) for bytes that are not pages
// archived by archivePages.
std::vector<Page> unarchivePages(const QByteArray& bytes);

}  // namespace report
