#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fb {

// A refusal by the database server (or the client library), carrying the
// server's full message text, which the key-violation explanations parse.
class DbError : public std::runtime_error {
public:
    DbError(const std::string& message, int sqlCode, std::vector<intptr_t> errorCodes);

    int sqlCode() const { return sqlCode_; }
    // The first error code of the status vector (isc_... of iberror.h), 0 when none.
    intptr_t primaryCode() const;
    const std::vector<intptr_t>& errorCodes() const { return errorCodes_; }
    bool hasCode(intptr_t code) const;

    bool isKeyViolation() const;         // primary or unique key
    bool isForeignKeyViolation() const;
    bool isLockConflict() const;         // update conflict, lock conflict or deadlock
    // The server could not be reached, or the connection to it was lost
    // (server stopped, network down): the attachment is of no further use.
    bool isConnectionFailure() const;
    // Reading or writing the database file failed (a full disk, above all).
    bool isDiskFailure() const;
    // The transaction is no longer there to work in: ended under us, or its
    // work was cancelled.
    bool isTransactionLost() const;
    // The server refused the user name or password.
    bool isLoginRefused() const;

private:
    int sqlCode_;
    std::vector<intptr_t> errorCodes_;
};

// Misuse of the layer itself (statement not prepared, unknown column, ...).
class UsageError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A text that ISO8859_1 cannot hold; the message names the value and the field.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace fb
