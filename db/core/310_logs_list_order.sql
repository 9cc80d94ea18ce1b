-- The event list newest first without sorting the table: one descending index in the
-- list's own order (DATA DESC, ID DESC), which the list walks from its upper date
-- bound and leaves after the first page. It serves everything the date index did.
-- The date range is written as index bounds; kind and search text are tested row by
-- row while walking.

DROP INDEX IX_LOGS_DATA;

CREATE DESCENDING INDEX IX_LOGS_DATA_ID ON LOGS (DATA, ID);
