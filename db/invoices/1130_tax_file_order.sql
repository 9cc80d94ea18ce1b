-- The tax file reads a month of invoices in issue order and each invoice's lines in
-- their order: an index in each order, which the file walks instead of sorting its
-- wide rows (the list's IX_FAKTURY_LISTA runs the other way).

CREATE INDEX IX_FAKTURY_DATA ON FAKTURY (DATA_FAKTURY, ID);

CREATE INDEX IX_FAKTURY_POZYCJE_LP ON FAKTURY_POZYCJE (ID_FAKTURA, LP, ID);
