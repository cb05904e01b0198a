"""The machines pictures; the template is in _machines.py, shared with other families."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _machines import pictures  # noqa: F401
