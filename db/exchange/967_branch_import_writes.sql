-- The branch import writes only what changes.
--
-- A link that already names the station's own record is left as it stands: a weighing
-- pointing at a customer or dictionary record met before no longer rewrites that
-- record's link with the same values on every row, nor does a weighing brought again
-- rewrite its own link.
--
-- The plain index on the trailer number goes: the weighing list searches trailers by
-- their upper-cased beginning (IX_WAZENIA_NACZEPA_UP), and no statement looks a weighing
-- up or orders weighings by the stored trailer text alone, so the index only cost a
-- page write on every weighing stored.

DROP INDEX IX_WAZENIA_NACZEPA;
