/*
 * Picks the user's message for a database error, with connection loss tested before a lock
 * conflict.
 */
#include "app/shared_database_messages.h"

#include "data/fb/db_error.h"

QString sharedDatabaseMessage(const fb::DbError& error) {
    if (error.isConnectionFailure()) return kMsgConexaoPerdida;
    if (error.isLockConflict()) return kMsgRegistroEmUso;
    return {};
}
