#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_dbf_table: small payroll-like DBF tables."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def dbf(fields, rows, deleted=(), eof=True, backlink=False):
    """fields: (name, type, width, decimals); rows: stored values, numbers right-aligned."""
    header_len = 32 + 32 * len(fields) + 1 + (263 if backlink else 0)
    record_len = 1 + sum(f[2] for f in fields)
    out = bytearray(struct.pack("<B3BIHH20x", 0x30 if backlink else 0x03, 124, 1, 1,
                                len(rows), header_len, record_len))
    for name, ftype, width, decimals in fields:
        out += struct.pack("<11sc4xBB14x", name.encode(), ftype.encode(), width, decimals)
    out += b"\r" + (b"\0" * 263 if backlink else b"")
    for i, row in enumerate(rows):
        out += b"*" if i in deleted else b" "
        for (name, ftype, width, decimals), value in zip(fields, row):
            raw = value.encode("latin-1")
            out += raw.rjust(width) if ftype == "N" else raw.ljust(width)
    if eof:
        out += b"\x1a"
    return bytes(out)


SEEDS = {
    "funciona.dbf": dbf(
        [("CODIGO_FUN", "N", 6, 0), ("NOME_FUN", "C", 20, 0), ("DT_ADM_FUN", "D", 8, 0),
         ("SEXO_FUN", "N", 1, 0), ("SITUAC_FUN", "C", 1, 0)],
        [("12", "MARIA", "20200101", "2", ""), ("-5", "JOÃO", "", "1", "D"),
         ("", "ana", "19991231", "", ""), ("9", "JOSE", "00000000", "*", "")],
        deleted={1}),
    "secao.dbf": dbf(
        [("CODIGO_SEC", "N", 4, 0), ("DESC_SEC", "C", 30, 0), ("cont_SEC", "C", 14, 0)],
        [("1", "ADMINISTRAÇÃO", "12345678000199"), ("2", "", "")], eof=False),
    "funcao_vfp.dbf": dbf(
        [("COD_FUNC", "N", 5, 0), ("DESC_FUNC", "C", 25, 0), ("CBO_FUNC", "N", 6, 0),
         ("VALOR", "N", 9, 2), ("ATIVO", "L", 1, 0)],
        [("3", "SOLDADOR", "724315", "1500.50", "T"), ("4", "PINTOR", "***", "-0.40", "?")],
        backlink=True),
    "dados.dbf": dbf([("CODIGO", "C", 6, 0), ("ARQ_FUN", "C", 1, 0)], []),
}

os.makedirs(HERE, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
