#pragma once

namespace fb {
class Connection;
}

// The indexes on the owner's code of the detail tables (COD_MOV of the six
// PPP sections, COD_FUNCAO of a function's exposures), added to a company
// database created before the creation script had them. The system tables
// are read first, so a database that has them is left as it is, and nothing
// else of a database ever changes here. Adding them needs the tables to
// themselves: when another workstation is using them, the database stays as
// it is and the next opening tries again.
void addDetailIndexes(fb::Connection& connection);
