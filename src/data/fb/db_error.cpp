/*
 * Turns a Firebird status into DbError: throwDbError formats the message text, gathers the
 * isc_arg_gds codes, and rebuilds an old-style status vector for isc_sqlcode; the is...()
 * predicates then search those gathered codes. master() fetches the master interface once into a
 * function-local static, and util() asks it for the utility interface on each call. A cancel that
 * happened while an interruption was requested becomes Interrupted instead of DbError.
 */
#include "data/fb/db_error.h"

#include "data/fb/fb_api.h"
#include "data/fb/interruption.h"

#include <algorithm>

namespace fb {

DbError::DbError(const std::string& message, int sqlCode, std::vector<intptr_t> errorCodes)
    : std::runtime_error(message), sqlCode_(sqlCode), errorCodes_(std::move(errorCodes)) {}

intptr_t DbError::primaryCode() const { return errorCodes_.empty() ? 0 : errorCodes_.front(); }

// Searches every gathered code, not just the first, so each predicate is true wherever its code
// appears in the vector.
bool DbError::hasCode(intptr_t code) const {
    return std::find(errorCodes_.begin(), errorCodes_.end(), code) != errorCodes_.end();
}

bool DbError::isKeyViolation() const { return hasCode(isc_unique_key_violation); }
bool DbError::isForeignKeyViolation() const { return hasCode(isc_foreign_key); }
bool DbError::isLockConflict() const {
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock);
}
bool DbError::isConnectionFailure() const {
    const intptr_t codes[] = {isc_network_error, isc_net_connect_err, isc_net_read_err, isc_net_write_err,
                              isc_lost_db_connection, isc_att_shutdown, isc_shutdown};
    return std::any_of(std::begin(codes), std::end(codes), [this](intptr_t code) { return hasCode(code); });
}

bool DbError::isDiskFailure() const {
    const intptr_t codes[] = {isc_io_error, isc_io_read_err, isc_io_write_err, isc_io_open_err};
    return std::any_of(std::begin(codes), std::end(codes), [this](intptr_t code) { return hasCode(code); });
}
bool DbError::isTransactionLost() const {
    const intptr_t codes[] = {isc_bad_trans_handle, isc_tra_state, isc_trans_invalid, isc_req_no_trans, isc_cancelled};
    return std::any_of(std::begin(codes), std::end(codes), [this](intptr_t code) { return hasCode(code); });
}
bool DbError::isLoginRefused() const { return hasCode(isc_login); }

namespace detail {

Firebird::IMaster* master() {
    static Firebird::IMaster* instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util() { return master()->getUtilInterface(); }

void throwDbError(const Firebird::IStatus* status) {
    char text[4096];
    // formatStatus takes a non-const status, hence the cast; the text is limited to this 4096-byte
    // buffer.
    util()->formatStatus(text, sizeof text, const_cast<Firebird::IStatus*>(status));

    // The status vector is (argument kind, value) pairs; the error codes are
    // the values of the isc_arg_gds entries.
    std::vector<intptr_t> codes;
    const intptr_t* v = status->getErrors();
    std::vector<ISC_STATUS> legacy;
    // Most entries are a kind and one value; isc_arg_cstring carries a length and a pointer, so it
    // takes three slots. { isc_arg_gds, isc_unique_key_violation, isc_arg_end } gives codes {
    // isc_unique_key_violation } and copies both entries plus the end marker into `legacy`.
    for (int i = 0; v[i] != isc_arg_end;) {
        const intptr_t kind = v[i];
        // isc_sqlcode reads an ISC_STATUS array, so every entry is copied as it stands, whatever
        // its kind.
        legacy.push_back(v[i]);
        if (kind == isc_arg_cstring) {
            legacy.push_back(v[i + 1]);
            legacy.push_back(v[i + 2]);
            i += 3;
            continue;
        }
        legacy.push_back(v[i + 1]);
        if (kind == isc_arg_gds) codes.push_back(v[i + 1]);
        i += 2;
    }
    legacy.push_back(isc_arg_end);
    // A statement the engine cancelled because the process was asked to
    // stop is that stop, not a refusal.
    if (interruptionSignal() != 0 && std::find(codes.begin(), codes.end(), isc_cancelled) != codes.end())
        throw Interrupted(interruptionSignal());
    // The code list is moved into the error after isc_sqlcode has read `legacy`, which holds its
    // own copies.
    const int sqlCode = static_cast<int>(isc_sqlcode(legacy.data()));
    throw DbError(text, sqlCode, std::move(codes));
}

}  // namespace detail
}  // namespace fb
