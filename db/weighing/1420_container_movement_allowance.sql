-- The taking or return of a container asked right after the weighing's store: the
-- store that recorded the container (in its own transaction, under its own right)
-- leaves here the one movement the operator may still add for that weighing on this
-- attachment, without the edit right of stored weighings. Written and emptied by the
-- container procedures alone; a client cannot write it.
CREATE GLOBAL TEMPORARY TABLE VYK_KONTENER_RUCH (
    ID_WAZENIA     INTEGER NOT NULL,
    ID_OPAKOWANIA  INTEGER NOT NULL)
ON COMMIT PRESERVE ROWS;

CREATE INDEX IX_VYK_KONTENER_RUCH ON VYK_KONTENER_RUCH (ID_WAZENIA);
