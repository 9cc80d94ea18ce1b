-- The list finds a plate or a trailer by its beginning whatever letter case it was
-- stored in: the search compares upper-cased texts, served by these indexes.
CREATE INDEX IX_WAZENIA_REJESTRACJA_UP ON WAZENIA COMPUTED BY (UPPER(REJESTRACJA_SAMOCHODU));
CREATE INDEX IX_WAZENIA_NACZEPA_UP ON WAZENIA COMPUTED BY (UPPER(NR_NACZEPY));
