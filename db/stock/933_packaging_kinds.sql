-- The dictionary of packaging kinds (and containers): searched, added, changed and
-- deleted by the packaging windows. A kind that stored weighings use is not deleted.
-- ID_FROM_ERP marks a kind that came from the accounting system.

ALTER TABLE OPAKOWANIA ADD ID_FROM_ERP INTEGER;
