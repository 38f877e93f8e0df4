#pragma once

#include "esocial/sst_record.h"
#include "ppp/checks/ppp_check_reader.h"

#include <vector>

namespace fb {
class Transaction;
}

namespace esocial {

// Reads the selected PPPs for the SST events a slice at a time, so that a
// company of any size is held in memory one slice at once. As the checker
// does, each table is read by one plain select per slice (the PPPs' codes
// between the slice's first and last, on the detail tables' index on
// COD_MOV), without joins or ORDER BY: rows are matched to their PPP and put
// in order in memory, and the registries, which are small, are read whole
// once. Nothing is kept open between slices.
class SstReader {
public:
    SstReader(fb::Transaction& transaction, const PppSelection& selection);
    ~SstReader();
    SstReader(const SstReader&) = delete;
    SstReader& operator=(const SstReader&) = delete;

    // The selected PPPs' codes, in order.
    const std::vector<int>& codes() const { return codes_; }
    // The next `size` PPPs (fewer at the end, none after it), with their
    // sections.
    std::vector<SstRecord> next(int size);

    // The company rows by code.
    const SstCompany* company(int codigo) const;

private:
    struct Registries;

    fb::Transaction& transaction_;
    std::vector<int> codes_;
    size_t position_ = 0;
    std::unique_ptr<Registries> registries_;
};

}  // namespace esocial
