"""A small additive synthesiser and the sequencer that plays scores on it."""
