-- Collective invoices of any number of weighings: the ids an invoice is built from
-- travel through a work table of the transaction, filled in parts, instead of one
-- text of limited length (the links of a stored line are written in parts as well).

CREATE GLOBAL TEMPORARY TABLE FV_WAZENIA_ROBOCZE (
    KOLEJNOSC   INTEGER NOT NULL,
    ID_WAZENIA  INTEGER NOT NULL
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_FV_WAZENIA_ROBOCZE_WAZ ON FV_WAZENIA_ROBOCZE (ID_WAZENIA);
CREATE INDEX IX_FV_WAZENIA_ROBOCZE_KOL ON FV_WAZENIA_ROBOCZE (KOLEJNOSC);
