// The database file changed directly.

#include "dbgen/update/UpdateDataBase.h"

// PENDING: CDaoDatabaseHelper: the database file of a driver that accepts DAO is changed directly; nothing is done yet.
void CUpdateDataBase::UpdateAccessDatabase() {}
