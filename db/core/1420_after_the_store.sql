-- What the station's own store leaves an attachment for the steps that follow it right
-- after its commit, which need no edit right of stored weighings. Written and emptied
-- by the database's procedures and triggers alone; a client cannot write them.
--
-- The taking or return of a container asked right after the weighing's store: the
-- store that recorded the container leaves here the one movement the operator may
-- still add for that weighing.
CREATE GLOBAL TEMPORARY TABLE VYK_KONTENER_RUCH (
    ID_WAZENIA     INTEGER NOT NULL,
    ID_OPAKOWANIA  INTEGER NOT NULL)
ON COMMIT PRESERVE ROWS;

CREATE INDEX IX_VYK_KONTENER_RUCH ON VYK_KONTENER_RUCH (ID_WAZENIA);

-- The weighings this attachment stored (made or completed): the analysers' results
-- awaited after the store are written to them as their parameters.
CREATE GLOBAL TEMPORARY TABLE VYK_WAZENIA_STANOWISKA (
    ID_WAZENIA  INTEGER NOT NULL,
    CONSTRAINT PK_VYK_WAZENIA_STANOWISKA PRIMARY KEY (ID_WAZENIA))
ON COMMIT PRESERVE ROWS;
