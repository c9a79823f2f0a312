"""The end-to-end scenarios every port of the program passes, written once. A suite runs each
against its port with a session of its own, which starts the program, shows the test desktop,
finds the program's windows and gives them input: the interface is harness/session.py's Session,
and a scenario uses no other name of a session."""
