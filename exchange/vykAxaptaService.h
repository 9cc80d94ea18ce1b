#pragma once
// A small query service over the main SQL Server connection (the ERP database), made
// by the windows that read from it: one query's rows at a time.
#include <QString>

#include <memory>

class TSqlServerRows;
class TWeightOpt;

class TAxaptaService
{
public:
    // The station options (the ERP database's settings) and the main connection.
    explicit TAxaptaService(TWeightOpt *Options);
    ~TAxaptaService();
    TAxaptaService(const TAxaptaService &) = delete;
    TAxaptaService &operator=(const TAxaptaService &) = delete;

    // Connects the main connection when it is not connected (false, the reason in
    // Error, when that fails), runs the statement and keeps its rows in Query.
    // Raises ESqlServerError for a failed statement.
    bool Open(const QString &Sql, QString *Error = nullptr);
    // Closes the query when open.
    void CloseQuery();

    int Tag = 0;
    TWeightOpt *Options;
    std::unique_ptr<TSqlServerRows> Query;
};
