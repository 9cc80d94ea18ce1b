#pragma once
// The catalogue query behind the console's table list.
#include <QString>

class THelper
{
public:
    // One row per column of every user table (no views, no system tables), ordered
    // by table name and column position: TABLE_NAME, FIELD_NAME, FIELD_TYPE,
    // FIELD_CHARSET, FIELD_COLLATION, FIELD_CONSTRAINT (the smallest constraint type
    // of the table whose index has a segment of that column), FIELD_IDX (the
    // smallest such index name), FIELD_DEFAULT (the column's default, else its
    // domain's), FIELD_ALLOW_NULL (0 for NOT NULL) and Pos.
    static QString GetFieldListSql();
};
